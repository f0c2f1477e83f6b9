/*
 * Drives a DiagnosisPage built in a temporary home directory through simulated clicks and key
 * presses. It checks that the quick template panel's buttons write text into the report form and
 * move focus to the box they wrote, that they leave the texts alone when nothing is ticked, and
 * that the form's new button clears the organ selection. Each test builds a Page, whose members
 * are constructed in declaration order, so the temporary directory exists before the settings
 * store, settings and context that use paths inside it. Layout-dependent tests run once per
 * LayoutKind through shared data rows.
 */
#include "report/ReportForm.h"
#include "support/ManualClock.h"
#include "support/ScriptedPrompts.h"
#include "templates/OrganSelection.h"
#include "ui/diagnosis/DiagnosisPage.h"
#include "ui/window/HintLine.h"
#include "ui/diagnosis/QuickTemplatePanel.h"
#include "ui/diagnosis/ReportFormPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tavrik;

// The diagnosis page's wiring between the quick templates and the report form.
class TestDiagnosisPage : public QObject
{
    Q_OBJECT

    struct Page
    {
        // The initializer list relies on home, store, prompts and clock being declared before
        // settings and context, because members initialize in declaration order, not list order;
        // context gets a working-files root and a 桌面 path, both inside the temporary directory.
        explicit Page(LayoutKind layout)
            : settings(AppSettings::load(store)),
              context{WorkingFiles(home.path()), store, settings, prompts, clock, layout, home.filePath("桌面")}
        {
            hintLine = new HintLine(&window);
            page = new DiagnosisPage(context, hintLine, &window);
            // Window size follows the layout: 994×687 for compact and 1270×822 for large; the page
            // is then sized to fill the window.
            window.resize(layout == LayoutKind::Compact ? QSize(994, 687) : QSize(1270, 822));
            page->resize(window.size());
            window.show();
        }

        QPushButton* quick(QuickTemplatePanel::QuickButton which) const
        {
            return page->quickTemplates()->quickButton(which);
        }
        ReportForm* form() const { return page->reportForm()->form(); }
        // Finds a report text box by scanning the report form panel's children for a matching
        // accessible name; returns nullptr when no box carries that name.
        QPlainTextEdit* editor(const QString& name) const
        {
            for (QPlainTextEdit* box : page->reportForm()->findChildren<QPlainTextEdit*>()) {
                if (box->accessibleName() == name)
                    return box;
            }
            return nullptr;
        }
        void tick(OrganId organ) const
        {
            QCheckBox* box = page->quickTemplates()->organBox(organ);
            // Clicks at x 5, half the box's height, instead of the widget centre that QTest uses
            // by default.
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
        }

        // Declared first, so it is built before and destroyed after every member that stores a
        // path inside it.
        QTemporaryDir home;
        SettingsStore store{home.filePath(QStringLiteral("set.dll"))};
        AppSettings settings;
        test::ScriptedPrompts prompts;
        test::ManualClock clock;
        AppContext context;
        // Owns hintLine and page as children; declared after context, so the window and its page
        // are destroyed before the context the page was given.
        QWidget window;
        HintLine* hintLine = nullptr;
        DiagnosisPage* page = nullptr;
    };

private Q_SLOTS:
    // Shared row set for the tests that run once per layout; each per-test _data slot calls it.
    void layouts_data()
    {
        QTest::addColumn<LayoutKind>("layout");
        QTest::newRow("compact") << LayoutKind::Compact;
        QTest::newRow("large") << LayoutKind::Large;
    }

    void quickButtonsWriteIntoTheReport_data() { layouts_data(); }
    void quickButtonsWriteIntoTheReport()
    {
        QFETCH(LayoutKind, layout);
        Page p(layout);
        // Starting with existing findings shows that the quick button appends after them instead
        // of replacing them.
        p.form()->setFindings(QStringLiteral("既有文字"));
        p.tick(OrganId::Liver);
        QVERIFY(p.page->quickTemplates()->selection().ticked(OrganId::Liver));

        // Two clicks must append the liver sentence twice, both after the original text.
        QTest::mouseClick(p.quick(QuickTemplatePanel::FindingsButton), Qt::LeftButton);
        QTest::mouseClick(p.quick(QuickTemplatePanel::FindingsButton), Qt::LeftButton);
        const QString findings = p.form()->findings();
        QVERIFY2(findings.startsWith(QStringLiteral("既有文字")), qPrintable(findings));
        QCOMPARE(findings.count(QStringLiteral("肝脏形态大小正常")), 2);

        QTest::mouseClick(p.quick(QuickTemplatePanel::ImpressionButton), Qt::LeftButton);
        QVERIFY2(p.form()->impression().contains(QStringLiteral("未见明显异常声像")),
                 qPrintable(p.form()->impression()));

        // Remarks act differently: with the uterus ticked as well, 快速备注 replaces the old remarks
        // instead of appending to them.
        p.form()->setRemarks(QStringLiteral("旧备注"));
        p.tick(OrganId::Uterus);
        QTest::mouseClick(p.quick(QuickTemplatePanel::RemarksButton), Qt::LeftButton);
        QVERIFY(!p.form()->remarks().contains(QStringLiteral("旧备注")));
    }

    // After a quick button the keyboard focus is in the text it wrote: never left on the button
    // (pressed with the keyboard) nor in the template area (an organ box clicked before).
    void focusLeavesTheQuickButtons_data()
    {
        // Each row gives the button as an int, whether it is pressed by keyboard, and the
        // accessible name of the editor expected to receive focus.
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("keyboard");
        QTest::addColumn<QString>("text");
        QTest::newRow("快速描述 by Space") << int(QuickTemplatePanel::FindingsButton) << true << "超声所见：";
        QTest::newRow("快速结论 by Space")
            << int(QuickTemplatePanel::ImpressionButton) << true << "超声提示：";
        QTest::newRow("快速备注 by Space") << int(QuickTemplatePanel::RemarksButton) << true << "备注：";
        QTest::newRow("快速描述 clicked after an organ box")
            << int(QuickTemplatePanel::FindingsButton) << false << "超声所见：";
    }
    void focusLeavesTheQuickButtons()
    {
        QFETCH(int, button);
        QFETCH(bool, keyboard);
        QFETCH(QString, text);
        Page p(LayoutKind::Compact);
        // Focus checks need an active window, because QApplication::focusWidget only reports focus
        // inside the active window.
        p.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&p.window));
        p.tick(OrganId::Uterus); // gives remarks too
        p.tick(OrganId::Liver);
        QPushButton* quick = p.quick(QuickTemplatePanel::QuickButton(button));
        if (keyboard) {
            quick->setFocus(Qt::TabFocusReason);
            QCOMPARE(QApplication::focusWidget(), quick);
            QTest::keyClick(quick, Qt::Key_Space);
        } else {
            // A mouse tick leaves focus inside the template panel, which is the case this row
            // guards against.
            QVERIFY(p.page->quickTemplates()->isAncestorOf(QApplication::focusWidget()));
            QTest::mouseClick(quick, Qt::LeftButton);
        }
        QCOMPARE(QApplication::focusWidget(), p.editor(text));
        QVERIFY(!p.editor(text)->toPlainText().isEmpty());
    }

    // With nothing ticked, neither button changes the findings or fills the empty impression.
    void emptySelectionLeavesTheTextsAlone()
    {
        Page p(LayoutKind::Compact);
        p.form()->setFindings(QStringLiteral("所见"));
        QTest::mouseClick(p.quick(QuickTemplatePanel::FindingsButton), Qt::LeftButton);
        QTest::mouseClick(p.quick(QuickTemplatePanel::ImpressionButton), Qt::LeftButton);
        QCOMPARE(p.form()->findings(), QStringLiteral("所见"));
        QCOMPARE(p.form()->impression(), QString());
    }

    void newReportClearsTheSelection_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left click") << Qt::LeftButton;
        QTest::newRow("right click") << Qt::RightButton;
    }
    void newReportClearsTheSelection()
    {
        QFETCH(Qt::MouseButton, button);
        Page p(LayoutKind::Compact);
        p.tick(OrganId::Liver);
        p.tick(OrganId::Spleen);
        // Both left and right presses on 新建 must clear the selection, checked both in the
        // selection model and in the liver box's visible state.
        QTest::mousePress(p.page->reportForm()->newButton(), button);
        QTest::mouseRelease(p.page->reportForm()->newButton(), button);
        QVERIFY(!p.page->quickTemplates()->selection().ticked(OrganId::Liver));
        QVERIFY(!p.page->quickTemplates()->selection().ticked(OrganId::Spleen));
        QVERIFY(!p.page->quickTemplates()->organBox(OrganId::Liver)->isChecked());
    }
};

QTEST_MAIN(TestDiagnosisPage)
#include "TestDiagnosisPage.moc"
