#pragma once

#include "app/AppSettings.h"
#include "report/ReportForm.h"
#include "support/ManualClock.h"
#include "support/ScriptedPrompts.h"
#include "ui/window/HintLine.h"
#include "ui/pictures/ReportCanvasWidget.h"
#include "ui/diagnosis/ReportFormMenus.h"
#include "ui/diagnosis/ReportFormPanel.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

// Fixture shared by the report form GUI tests: a workstation home and the diagnosis page over it.
namespace tavrik::test {

// One workstation home: its settings file outlives the windows opened on it, so a "restart"
// is a second window over the same file.
struct Workstation
{
    Workstation()
    {
        store.writeValue(QStringLiteral("sjks"), QStringLiteral("内科"), QStringLiteral("张三§李四§"));
        store.writeValue(QStringLiteral("sjks"), QStringLiteral("外科"), QStringLiteral("王五§"));
        store.writeValue(QStringLiteral("jcys"), QStringLiteral("jcysxm"), QStringLiteral("赵医生§钱医生§"));
    }

    QTemporaryDir home;
    SettingsStore store{home.filePath(QStringLiteral("set.dll"))};
    test::ScriptedPrompts prompts;
    test::ManualClock clock;
};

// The diagnosis page as far as the report form goes: the page, the hint line and the panel.
struct Screen
{
    Screen(Workstation& station, LayoutKind layout)
        : settings(AppSettings::load(station.store)), context{WorkingFiles(station.home.path()),
                                                              station.store,
                                                              settings,
                                                              station.prompts,
                                                              station.clock,
                                                              layout,
                                                              station.home.filePath("桌面")}
    {
        page.resize(layout == LayoutKind::Compact ? QSize(994, 687) : QSize(1270, 822));
        hintLine = new HintLine(&page);
        panel = new ReportFormPanel(context, hintLine, &page);
        page.show();
        page.activateWindow();
    }

    template <typename T> T* find(const QString& name) const
    {
        for (T* control : page.findChildren<T*>()) {
            if (control->accessibleName() == name)
                return control;
            if constexpr (std::is_base_of_v<QLabel, T>) {
                if (control->text() == name)
                    return control;
            }
        }
        return nullptr;
    }

    QLineEdit* line(const QString& name) const { return find<QLineEdit>(name); }
    QComboBox* dropDown(const QString& name) const { return find<QComboBox>(name); }
    QPlainTextEdit* editor(const QString& name) const { return find<QPlainTextEdit>(name); }
    QLabel* caption(const QString& text) const { return find<QLabel>(text); }
    ReportForm* form() const { return panel->form(); }
    QString hint() const { return hintLine->text(); }

    AppSettings settings;
    AppContext context;
    QWidget page;
    HintLine* hintLine = nullptr;
    ReportFormPanel* panel = nullptr;
};

// Types text the way a keyboard does, one character per key event (Chinese included).
inline void type(QWidget* widget, const QString& text)
{
    for (QChar character : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

inline void hover(QWidget* widget, QPoint position = QPoint())
{
    if (position.isNull())
        position = widget->rect().center();
    QMouseEvent move(QEvent::MouseMove, position, widget->mapToGlobal(position), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

inline QAction* visibleAction(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text && action->isVisible())
            return action;
    }
    return nullptr;
}

// Picks an item of a menu that the preceding mouse action opened (a submenu opens from its
// parent menu as the mouse passes over it).
inline void choose(QMenu* menu, const QString& item)
{
    QMenu* opened = menu;
    while (auto* parent = qobject_cast<QMenu*>(opened->parentWidget()))
        opened = parent;
    QVERIFY2(opened->isVisible(), qPrintable(opened->title()));
    QAction* action = visibleAction(menu, item);
    QVERIFY2(action, qPrintable(item));
    action->trigger();
    opened->hide();
}

inline QStringList items(const QComboBox* box)
{
    QStringList names;
    for (int entry = 0; entry < box->count(); ++entry)
        names << box->itemText(entry);
    return names;
}

} // namespace tavrik::test
