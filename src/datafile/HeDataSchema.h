#pragma once
// The program's validation rules, with "T_" and "C_" as the prefixes of
// tables and columns.

#include "ycDataSchema.h"

class THeDataSchema : public TycDataSchema
{
public:
    THeDataSchema();
};
