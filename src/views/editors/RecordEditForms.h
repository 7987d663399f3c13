#pragma once
// Start-up registration of the editor classes of the record types whose
// editors live beside their views.

namespace RecordEditForms {
void Register();
}
