#pragma once

#include "app/AppContext.h"

#include <QWidget>

namespace tavrik {

class DiagnosisPictures;
class HintLine;
class PersonalTemplateViews;
class ReportFormPanel;
class ReportPictures;
class QuickTemplatePanel;
class VideoGroup;
class WorklistWindow;

// Page "诊断": the video group, the quick templates and the report form, and the wiring
// between them (new report clears the selection, quick buttons write into the texts).
class DiagnosisPage : public QWidget
{
    Q_OBJECT
public:
    DiagnosisPage(AppContext& context, HintLine* hintLine, QWidget* parent = nullptr);

    ReportFormPanel* reportForm() const { return m_reportForm; }
    QuickTemplatePanel* quickTemplates() const { return m_quickTemplates; }
    VideoGroup* videoGroup() const { return m_videoGroup; }
    PersonalTemplateViews* personalTemplates() const { return m_personalTemplates; }
    // "检查工作列表", opened by F6 on this page and from the name box's menu.
    WorklistWindow* worklistWindow() const { return m_worklist; }
    // The picture list, the report pictures and their widgets.
    DiagnosisPictures* pictures() const { return m_pictures; }
    // The report's pictures: composedPicture() for the record, printing and export at full
    // resolution, displayedPicture() for what the screen canvas shows.
    ReportPictures* reportPictures() const;

private:
    void connectQuickTemplates();
    void connectWorklist();

    AppContext& m_context;
    HintLine* m_hintLine;
    VideoGroup* m_videoGroup = nullptr;
    ReportFormPanel* m_reportForm = nullptr;
    QuickTemplatePanel* m_quickTemplates = nullptr;
    PersonalTemplateViews* m_personalTemplates = nullptr;
    DiagnosisPictures* m_pictures = nullptr;
    WorklistWindow* m_worklist = nullptr;
};

} // namespace tavrik
