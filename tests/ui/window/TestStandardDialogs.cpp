#include "ui/window/ChineseLocale.h"
#include "ui/window/WidgetPrompts.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace tavrik;

namespace {

const QString kDatabaseFilter = QStringLiteral("数据库文件（*.edb）|*.edb");

QStringList buttonTexts(const QWidget* dialog)
{
    QStringList texts;
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && !button->text().isEmpty())
            texts << QString(button->text()).remove(QRegularExpression(QStringLiteral("\\(&.\\)|&")));
    }
    texts.sort();
    return texts;
}

QStringList labelTexts(const QWidget* dialog)
{
    QStringList texts;
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->isVisible() && !label->text().isEmpty())
            texts << QString(label->text()).remove(QRegularExpression(QStringLiteral("\\(&.\\)|&")));
    }
    return texts;
}

// Runs work on the modal dialog once it shows, while the prompt waits for its answer.
void whenShown(std::function<void(QWidget*)> work)
{
    QTimer::singleShot(0, [work] {
        QTRY_VERIFY(QApplication::activeModalWidget());
        work(QApplication::activeModalWidget());
    });
}

} // namespace

// The standard dialogs and message boxes speak Simplified Chinese on a machine with another
// locale (the tests run with LANG=C.UTF-8), and the database dialogs add ".edb" themselves.
class TestStandardDialogs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(installChineseLocale()); }

    void messageBoxButtons()
    {
        WidgetPrompts prompts;
        QStringList seen;
        whenShown([&seen](QWidget* box) {
            seen = buttonTexts(box);
            static_cast<QMessageBox*>(box)->button(QMessageBox::No)->click();
        });
        QVERIFY(!prompts.askYesNo(QStringLiteral("询问"), QStringLiteral("是否继续？"), true));
        QCOMPARE(seen, (QStringList{QStringLiteral("否"), QStringLiteral("是")}));

        whenShown([&seen](QWidget* box) {
            seen = buttonTexts(box);
            static_cast<QMessageBox*>(box)->accept();
        });
        prompts.message(QStringLiteral("提示"), QStringLiteral("记录成功！"), PromptIcon::Information);
        QCOMPARE(seen, QStringList{QStringLiteral("确定")});
    }

    // "新建数据库": Chinese labels and buttons, the filter shown once, dates in the Chinese form, and a
    // name typed without extension returned with ".edb" and without a question of the dialog's own
    // about the existing file (the caller asks, in its words).
    void saveDialog()
    {
        QTemporaryDir dir;
        const QString existing = dir.filePath(QStringLiteral("患者.edb"));
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QDateTime modified(QDate(2026, 12, 13), QTime(9, 5));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
        file.close();

        WidgetPrompts prompts;
        QStringList labels;
        QStringList buttons;
        QString filterShown;
        QString suffix;
        QString dateShown;
        whenShown([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            labels = labelTexts(dialog);
            buttons = buttonTexts(dialog);
            filterShown = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->currentText();
            suffix = dialog->defaultSuffix();
            auto* files = qobject_cast<QFileSystemModel*>(dialog->proxyModel()->sourceModel());
            QVERIFY(files);
            QTRY_VERIFY(files->index(existing).isValid());
            dateShown = dialog->proxyModel()->mapFromSource(files->index(existing, 3)).data().toString();
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("患者"));
            static_cast<QDialog*>(dialog)->accept();
        });
        const QString chosen =
            prompts.saveFileName(QStringLiteral("新建数据库"), dir.path(), kDatabaseFilter);
        QCOMPARE(chosen, existing);
        QVERIFY(labels.contains(QStringLiteral("查找范围：")));
        QVERIFY(labels.contains(QStringLiteral("文件名称：")));
        QVERIFY2(buttons.contains(QStringLiteral("保存")) && buttons.contains(QStringLiteral("取消")),
                 qPrintable(buttons.join(u' ')));
        QCOMPARE(filterShown, QStringLiteral("数据库文件（*.edb）"));
        QCOMPARE(suffix, QStringLiteral("edb"));
        QCOMPARE(dateShown,
                 QLocale(QLocale::Chinese, QLocale::China).toString(modified, QLocale::ShortFormat));
        QVERIFY2(dateShown.contains(QStringLiteral("2026/12/13")), qPrintable(dateShown));
    }

    void openDialog()
    {
        QTemporaryDir dir;
        WidgetPrompts prompts;
        QStringList buttons;
        QString filterShown;
        whenShown([&](QWidget* modal) {
            buttons = buttonTexts(modal);
            filterShown = modal->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->currentText();
            static_cast<QDialog*>(modal)->reject();
        });
        QCOMPARE(prompts.openFileName(QStringLiteral("打开数据库"), dir.path(), kDatabaseFilter), QString());
        QVERIFY2(buttons.contains(QStringLiteral("打开")) && buttons.contains(QStringLiteral("取消")),
                 qPrintable(buttons.join(u' ')));
        QCOMPARE(filterShown, QStringLiteral("数据库文件（*.edb）"));
    }

    // Dates of the date boxes and their calendars follow the Chinese locale.
    void datesAreChinese()
    {
        QCOMPARE(QLocale().monthName(12), QStringLiteral("十二月"));
        QCOMPARE(QLocale().dayName(1), QStringLiteral("星期一"));
    }
};

QTEST_MAIN(TestStandardDialogs)
#include "TestStandardDialogs.moc"
