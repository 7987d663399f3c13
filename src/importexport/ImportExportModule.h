#pragma once
// Start-up registration of import and export: the per-type helpers and the
// services the main window's Import command calls.

class TImportExportModule
{
public:
    // Idempotent; the program calls it once at start-up, tests in their setup.
    static void Register();
};
