/*
 * Qt Test cases checking that WidgetPrompts' message boxes and file dialogs appear in Simplified
 * Chinese after installChineseLocale. Each case first arms whenShown: a zero-delay timer that
 * fires inside the blocking prompt's event loop and waits for the active modal widget. It then
 * reads that widget with helpers that gather visible labels, buttons, combo texts and item-view
 * cells, and closes it by clicking, accepting or rejecting. The prompt call then returns, and the
 * case compares its result and what was captured. The lookups of fileTypeCombo, fileNameEdit and
 * treeView by object name depend on Qt's own widget file dialog being shown.
 */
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
#include <QTreeView>

using namespace tavrik;

namespace {

// Written as description and pattern joined by "|". The type combo is expected to show only the
// description part.
const QString kDatabaseFilter = QStringLiteral("数据库文件（*.edb）|*.edb");

// The pattern removes a mnemonic in brackets and any bare "&", so "保存(&S)" becomes "保存". Sorting
// makes the comparison independent of the order of the children.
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

// Hidden and empty labels are skipped. The order is not sorted, so callers only test membership.
QStringList labelTexts(const QWidget* dialog)
{
    QStringList texts;
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->isVisible() && !label->text().isEmpty())
            texts << QString(label->text()).remove(QRegularExpression(QStringLiteral("\\(&.\\)|&")));
    }
    return texts;
}

// Every text the file dialog shows: labels, buttons, the type list, the headers and the cells of
// the file view in sight, the tips of its tool buttons.
QStringList visibleTexts(const QFileDialog* dialog)
{
    // Tool tips are added for every visible button, empty ones included; the empties are dropped
    // at the end.
    QStringList texts = labelTexts(dialog) + buttonTexts(dialog);
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        if (button->isVisible())
            texts << button->toolTip();
    }
    for (const QComboBox* box : dialog->findChildren<QComboBox*>()) {
        if (box->isVisible())
            texts << box->currentText();
    }
    // Only the rows directly under each view's root are read, for every column the tree view does
    // not hide, with its header first.
    for (const QAbstractItemView* view : dialog->findChildren<QAbstractItemView*>()) {
        if (!view->isVisible() || !view->model())
            continue;
        const QAbstractItemModel* model = view->model();
        const auto* tree = qobject_cast<const QTreeView*>(view);
        for (int column = 0; column < model->columnCount(view->rootIndex()); ++column) {
            if (tree && tree->isColumnHidden(column))
                continue;
            texts << model->headerData(column, Qt::Horizontal).toString();
            for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
                texts << model->index(row, column, view->rootIndex()).data().toString();
        }
    }
    texts.removeAll(QString());
    return texts;
}

// Runs work on the modal dialog once it shows, while the prompt waits for its answer.
void whenShown(std::function<void(QWidget*)> work)
{
    // A zero-delay timer fires once the prompt has entered the dialog's own event loop.
    // QTRY_VERIFY then polls, processing events, until a modal widget is active. work is captured
    // by value because the timer outlives this call.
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
    // Runs once before any case; every check below depends on the locale it installs.
    void initTestCase() { QVERIFY(installChineseLocale()); }

    void messageBoxButtons()
    {
        WidgetPrompts prompts;
        QStringList seen;
        whenShown([&seen](QWidget* box) {
            seen = buttonTexts(box);
            static_cast<QMessageBox*>(box)->button(QMessageBox::No)->click();
        });
        // Clicking No makes askYesNo return false.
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
        // The empty file is created, reopened and given a fixed modification time, so the text in
        // the date column can be compared. setFileTime needs an open file.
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
            // QFileSystemModel fills in the background, so the test polls until the existing file
            // has an index. Column 3 of that model is the modification date. The view shows the
            // proxy, hence mapFromSource.
            QTRY_VERIFY(files->index(existing).isValid());
            dateShown = dialog->proxyModel()->mapFromSource(files->index(existing, 3)).data().toString();
            // The name is typed without an extension; defaultSuffix "edb" turns it into the
            // existing path that the call must return.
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
        // The short date format of the Chinese locale for China is also expected to write the date
        // as year/month/day with slashes.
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
        // Rejecting the dialog makes openFileName return an empty string.
        QCOMPARE(prompts.openFileName(QStringLiteral("打开数据库"), dir.path(), kDatabaseFilter), QString());
        QVERIFY2(buttons.contains(QStringLiteral("打开")) && buttons.contains(QStringLiteral("取消")),
                 qPrintable(buttons.join(u' ')));
        QCOMPARE(filterShown, QStringLiteral("数据库文件（*.edb）"));
    }

    // The dialogs of "导出PDF…" and "导出EXCEL" over a folder that holds a folder and a file of the
    // type: every text in Chinese, "Folder" and "bytes" included (Qt's catalogue lacks the first,
    // the machine's locale writes the second).
    void exportDialogsSpeakChinese_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("file");
        QTest::newRow("导出PDF…") << QStringLiteral("导出PDF") << QStringLiteral("PDF文件（*.pdf）|*.pdf")
                                  << QStringLiteral("张三.pdf");
        // Two pairs of description and pattern; the combo shows the first description.
        QTest::newRow("导出EXCEL") << QStringLiteral("导出EXCEL")
                                   << QStringLiteral("EXCEL(*.xls)|*.xls|EXCEL(*.xlsx)|*.xlsx")
                                   << QStringLiteral("检查记录.xls");
    }
    void exportDialogsSpeakChinese()
    {
        QFETCH(QString, title);
        QFETCH(QString, filter);
        QFETCH(QString, file);
        QTemporaryDir dir;
        // A subfolder and a two-byte file make the view show a folder type and a size, "2 字节" from
        // the two bytes written.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("病例")));
        QFile written(dir.filePath(file));
        QVERIFY(written.open(QIODevice::WriteOnly));
        written.write("xx");
        written.close();

        WidgetPrompts prompts;
        QStringList texts;
        whenShown([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            auto* files = qobject_cast<QFileSystemModel*>(dialog->proxyModel()->sourceModel());
            QTRY_VERIFY(files->index(dir.filePath(file)).isValid());
            // After the file is indexed, the test waits until the view's root lists both entries,
            // so their cells are filled before the texts are collected.
            QTRY_COMPARE(
                dialog->findChild<QAbstractItemView*>(QStringLiteral("treeView"))
                    ->model()
                    ->rowCount(
                        dialog->findChild<QAbstractItemView*>(QStringLiteral("treeView"))->rootIndex()),
                2);
            texts = visibleTexts(dialog);
            static_cast<QDialog*>(dialog)->reject();
        });
        QCOMPARE(prompts.saveFileName(title, dir.path(), filter), QString());
        QVERIFY2(texts.contains(QStringLiteral("文件夹")), qPrintable(texts.join(u'|')));
        QVERIFY2(texts.contains(QStringLiteral("2 字节")), qPrintable(texts.join(u'|')));
        // Apart from the names of files and types, no word of English.
        static const QRegularExpression english(QStringLiteral("[A-Za-z]{2,}"));
        static const QRegularExpression allowed(QStringLiteral("PDF|EXCEL|Excel|xlsx?|pdf"));
        for (const QString& text : std::as_const(texts)) {
            // The file name, the temporary path and the home folder name may appear as they stand
            // and are skipped.
            if (text != file && text != dir.path() && text != QDir::home().dirName())
                QVERIFY2(!QString(text).remove(allowed).contains(english), qPrintable(texts.join(u'|')));
        }
    }

    // Dates of the date boxes and their calendars follow the Chinese locale.
    void datesAreChinese()
    {
        QCOMPARE(QLocale().monthName(12), QStringLiteral("十二月"));
        // QLocale() is the default set by installChineseLocale. Qt numbers days from 1 for Monday.
        QCOMPARE(QLocale().dayName(1), QStringLiteral("星期一"));
    }
};

// QTEST_MAIN supplies main with a QApplication. The moc include serves the Q_OBJECT class defined
// in this file.
QTEST_MAIN(TestStandardDialogs)
#include "TestStandardDialogs.moc"
