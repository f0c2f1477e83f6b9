#pragma once

#include "app/AppContext.h"

#include <QWidget>

class QTabWidget;

namespace tavrik {

class HelpViewer;
class HintLine;
class LoginPage;
class DiagnosisPage;
class RecordPage;
class RecordFiling;

// The one main window. Both layouts share this class and all handler logic; they differ
// only in the geometry tables each page reads for its layout.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    enum Page
    {
        LoginIndex = 0,
        DiagnosisIndex,
        RecordIndex,
        SettingsIndex,
        KnowledgeIndex,
        HelpIndex
    };

    explicit MainWindow(AppContext& context, QWidget* parent = nullptr);
    ~MainWindow() override;

    LayoutKind layout() const { return m_context.layout; }
    AppContext& context() { return m_context; }
    HintLine* hintLine() const { return m_hintLine; }
    QTabWidget* pages() const { return m_pages; }
    LoginPage* loginPage() const { return m_loginPage; }
    DiagnosisPage* diagnosisPage() const { return m_diagnosisPage; }
    RecordPage* recordPage() const { return m_recordPage; }
    RecordFiling* recordFiling() const { return m_recordFiling; }
    HelpViewer* helpViewer() const { return m_helpViewer; }

    void showHint(const QString& text);
    // Pages 1 to 4 follow the login state; the help page is always available.
    void setWorkingPagesEnabled(bool enabled);
    void selectPage(Page page);

Q_SIGNALS:
    void pageSelected(int index);
    // Before the window closes (the capture driver disconnects here).
    void aboutToClose();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The first activation of the window: the keyboard goes to the login password.
    void onFirstActivation();
    void startVideoWhenDrawn();
    bool m_activatedOnce = false;
    // The video starts once the window has been drawn for the first time: starting the media
    // framework (a scan of its plug-ins on a first run) and searching for devices would delay it.
    bool m_drawn = false;
    bool m_videoWaits = false;
    void onPageChanged(int index);
    void placeVertically();
    void offerCompactOnlyToggle();

    AppContext& m_context;
    QTabWidget* m_pages = nullptr;
    HintLine* m_hintLine = nullptr;
    LoginPage* m_loginPage = nullptr;
    DiagnosisPage* m_diagnosisPage = nullptr;
    RecordPage* m_recordPage = nullptr;
    RecordFiling* m_recordFiling = nullptr;
    HelpViewer* m_helpViewer = nullptr;
};

} // namespace tavrik
