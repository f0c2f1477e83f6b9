#pragma once

namespace tavrik {

class ReportForm;
struct WorklistItem;

// A worklist item chosen for the report being written: the header takes its name, sex, age and
// unit (at the report's examination date), the patient ID under the caption "住院号" for an
// admitted patient or "门诊号" otherwise, the department and the referring doctor; the form keeps
// the item's study identity for the archive. Fields the item leaves empty keep what the header
// shows, except the patient's own (name, sex, age, ID), which always belong to the item.
void fillFromWorklist(ReportForm& form, const WorklistItem& item);

} // namespace tavrik
