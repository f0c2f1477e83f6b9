/*
 * Saves the report form as a record in the record page's library, then updates the surroundings in
 * a fixed order. It selects and shows the new node, remembers the names and adds new ones to the
 * form's drop-downs, marks the form saved and clears the quick selection. Then it emits its
 * signals and gives any index or name notices. On failure only a warning is shown and nothing
 * after it runs.
 */
#include "ui/diagnosis/RecordFiling.h"

#include "report/ReportForm.h"
#include "store/LibraryDamage.h"
#include "ui/diagnosis/QuickTemplatePanel.h"
#include "ui/diagnosis/ReportFormPanel.h"
#include "ui/records/RecordPage.h"

namespace tavrik {

namespace {

const QString kFailedTitle = QStringLiteral("错误");

} // namespace

RecordFiling::RecordFiling(AppContext& context, ReportFormPanel* reportForm,
                           QuickTemplatePanel* quickTemplates, RecordPage* recordPage, QObject* parent)
    : QObject(parent), m_context(context), m_reportForm(reportForm), m_quickTemplates(quickTemplates),
      m_recordPage(recordPage)
{
}

int RecordFiling::saveRecord()
{
    ReportForm* form = m_reportForm->form();
    const ReportValues values = form->values();
    ReportLibrary* library = m_recordPage->library();
    // Without a picture source an empty image is saved with the record.
    const QImage picture = m_pictureSource ? m_pictureSource() : QImage();
    // A missing library counts as a failure with node −1.
    const int node = library ? tavrik::saveRecord(*library, values, picture) : -1;
    if (node < 0) {
        // Nothing was written: the report stays unsaved and keeps its selection for a retry.
        const WriteFault fault = library && library->isOpen() ? library->lastWriteFault() : WriteFault::None;
        m_context.prompts.message(kFailedTitle, saveFailedText(fault), PromptIcon::Warning);
        return -1;
    }
    m_recordPage->selectNode(node);
    m_recordPage->showRecord(node);
    const RememberedNames names = rememberNames(m_context.settings, m_context.store, values);
    offerNewNames(names);
    // The form is marked saved only after the record is written and the names are taken from its
    // values.
    form->markSaved();
    if (m_quickTemplates)
        m_quickTemplates->clearSelection();
    Q_EMIT recordFiled();
    Q_EMIT examinationFiled(node, picture, values.study);
    // The library is non-null here, because a node of 0 or more needs one.
    if (library->takeIndexDamageNotice())
        tellIndexDamaged(m_context.prompts);
    // The record is kept as typed; only names the settings file cannot hold stay off the lists.
    if (!names.refusals.isEmpty())
        m_context.prompts.message(QStringLiteral("提示"),
                                  names.refusals.join(QStringLiteral("\r\n")) +
                                      QStringLiteral("\r\n本报告已照常记录。"),
                                  PromptIcon::Information);
    // Returns the new node on success and −1 on failure.
    return node;
}

// New names join the report form's drop-downs at once; other lists follow namesRemembered.
void RecordFiling::offerNewNames(const RememberedNames& names)
{
    ReportForm* form = m_reportForm->form();
    // Only names flagged as added join the lists; existing entries are not added twice.
    if (names.departmentAdded)
        form->addChoice(ReportForm::ChoiceList::Departments, names.department);
    if (names.referringDoctorAdded)
        form->addChoice(ReportForm::ChoiceList::ReferringDoctors, names.referringDoctor);
    if (names.examiningDoctorAdded)
        form->addChoice(ReportForm::ChoiceList::ExaminingDoctors, names.examiningDoctor);
    Q_EMIT namesRemembered(names);
}

} // namespace tavrik
