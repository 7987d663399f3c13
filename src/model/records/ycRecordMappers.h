#pragma once
// The mappers of the record types that save exactly as every record does.
// They are distinct classes only so that each type has its own registration.

#include "ycInfoMapper.h"

class TDiaryMapper : public TInfoObjectMapper {};
class TNoteMapper : public TInfoObjectMapper {};
class TPasswordMapper : public TInfoObjectMapper {};
class TSoftRegCodeMapper : public TInfoObjectMapper {};
class TEmailAccountMapper : public TInfoObjectMapper {};
class TFTPAccountMapper : public TInfoObjectMapper {};
class TFavoriteURLMapper : public TInfoObjectMapper {};
class TInfoTypeMapper : public THeDataMapper {};
