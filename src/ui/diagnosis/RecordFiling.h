#pragma once

#include "app/AppContext.h"
#include "report/StudyIdentity.h"
#include "store/RecordSaver.h"

#include <QImage>
#include <QObject>
#include <functional>

namespace tavrik {

class QuickTemplatePanel;
class RecordPage;
class ReportFormPanel;

// "记录备案": files the report being written as a new examination of the record page's library,
// selects and shows it on the record page, remembers new department and doctor names in the
// settings and the drop-downs, marks the report saved and clears the organ selection.
class RecordFiling : public QObject
{
    Q_OBJECT
public:
    using PictureSource = std::function<QImage()>;

    RecordFiling(AppContext& context, ReportFormPanel* reportForm, QuickTemplatePanel* quickTemplates,
                 RecordPage* recordPage, QObject* parent = nullptr);

    // The composed report picture at the moment of saving; without a source the record
    // stores an empty picture.
    void setPictureSource(PictureSource source) { m_pictureSource = std::move(source); }

    // Returns the node index of the new examination, -1 when nothing could be written.
    int saveRecord();

Q_SIGNALS:
    // After a save: the names now in the settings, with what was new (for the settings page's
    // lists, which show the same names).
    void namesRemembered(const tavrik::RememberedNames& names);
    // The report was filed as a new record (after the organ selection was cleared).
    void recordFiled();
    // The examination filed at node with the composed report picture it stores and the worklist
    // item it was written for (empty without one), for the archive.
    void examinationFiled(int node, const QImage& picture, const tavrik::StudyIdentity& study);

private:
    void offerNewNames(const RememberedNames& names);

    AppContext& m_context;
    ReportFormPanel* m_reportForm;
    QuickTemplatePanel* m_quickTemplates;
    RecordPage* m_recordPage;
    PictureSource m_pictureSource;
};

} // namespace tavrik
