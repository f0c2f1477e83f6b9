/*
 * Tests the personal editor's commands moveMarkedItem, renameItem, saveTemplate and saveRemark.
 * Each data row gets a fresh Home: a temporary folder filled with the default working files by
 * prepareWorkingFiles, and a PersonalTemplateStore over them. Each row checks the changed or
 * accepted flag, the result and the message the command returns. Save rows also check the store's
 * listing afterwards, so a refused save must leave the default organs, diseases and remarks as
 * they were.
 */
#include "app/WorkingFiles.h"
#include "app/WorkingFilesSetup.h"
#include "personal/PersonalCommands.h"
#include "tests/personal/PersonalFiles.h"

#include <QTemporaryDir>
#include <QTest>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// These helpers turn UTF-8 literals into the PersonalItem values used in the data columns.
PersonalItem organ(const char* name)
{
    return PersonalItem::organItem(QString::fromUtf8(name));
}
PersonalItem disease(const char* organName, const char* name)
{
    return PersonalItem::diseaseItem(QString::fromUtf8(organName), QString::fromUtf8(name));
}
PersonalItem remark(const char* name)
{
    return PersonalItem::remarkItem(QString::fromUtf8(name));
}

} // namespace

// The editor's commands over the default files: what each changes and which message it gives.
class TestPersonalCommands : public QObject
{
    Q_OBJECT

    struct Home
    {
        // dir is declared first, so it exists before files is built from its path; a new Home per
        // row keeps one row's changes out of the next.
        Home() : files(dir.path()) { prepareWorkingFiles(files); }
        QTemporaryDir dir;
        WorkingFiles files;
        PersonalTemplateStore store{files};
    };

private Q_SLOTS:
    void movesTheMarkedItem_data()
    {
        QTest::addColumn<PersonalItem>("marked");
        QTest::addColumn<PersonalItem>("target");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("message");
        QTest::newRow("disease onto organ") << disease("胆囊", "胆囊结石") << organ("肝脏") << false
                                            << "疾病项不能移动到器官项，本次平移取消。";
        QTest::newRow("organ onto disease")
            << organ("胆囊") << disease("肝脏", "正常") << false << "器官项不能移动到疾病项，本次平移取消。";
        // 肝脏 already has a disease named 正常 in the default files, so moving 胆囊's 正常 there would
        // make two.
        QTest::newRow("same disease name") << disease("胆囊", "正常") << disease("肝脏", "肝囊肿") << false
                                           << "同一器官项内不许有两个同名疾病，本次平移取消。";
        // Moving an item onto itself changes nothing and gives no message.
        QTest::newRow("onto itself is silent") << organ("肝脏") << organ("肝脏") << false << "";
        QTest::newRow("organ") << organ("胰腺") << organ("肝脏") << true << "";
        QTest::newRow("disease") << disease("胆囊", "胆囊结石") << disease("肝脏", "肝囊肿") << true << "";
        QTest::newRow("remark") << remark("中、晚孕备注") << remark("普通器官备注") << true << "";
    }
    void movesTheMarkedItem()
    {
        QFETCH(PersonalItem, marked);
        QFETCH(PersonalItem, target);
        Home home;
        // Every row moves before the target.
        const CommandOutcome outcome = moveMarkedItem(home.store, marked, target, MoveSide::Before);
        QTEST(outcome.changed, "changed");
        QTEST(outcome.message, "message");
    }

    void renamesAnItem_data()
    {
        QTest::addColumn<PersonalItem>("item");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<RenameResult>("result");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("organ") << organ("肝脏") << "肝　脏 区" << RenameResult::Changed << "肝脏区"
                               << "";
        // With blanks removed, "胰 腺" equals an existing organ.
        QTest::newRow("organ taken") << organ("肝脏") << "胰 腺" << RenameResult::NameTaken << ""
                                     << "不可与其他器官同名";
        QTest::newRow("organ emptied") << organ("肝脏") << " " << RenameResult::Unchanged << ""
                                       << "器官名称不能为空！";
        QTest::newRow("disease taken")
            << disease("胰腺", "正常") << "水肿型胰腺炎" << RenameResult::NameTaken << ""
            << "不可与同组其他疾病同名";
        QTest::newRow("disease emptied") << disease("胰腺", "正常") << "" << RenameResult::Unchanged << ""
                                         << "疾病名称不能为空！";
        QTest::newRow("disease with equals sign")
            << disease("胰腺", "正常") << "a=b" << RenameResult::Unchanged << ""
            << "疾病名称不能含有“=”，也不能以“[”开头！";
        // After removing blanks, the typed name equals the current one: Unchanged, with no
        // message.
        QTest::newRow("disease unchanged")
            << disease("胰腺", "正常") << " 正常 " << RenameResult::Unchanged << ""
            << "";
        QTest::newRow("remark taken")
            << remark("普通器官备注") << "中、晚孕备注" << RenameResult::NameTaken << ""
            << "不可与其他项同名";
        QTest::newRow("remark emptied") << remark("普通器官备注") << "　" << RenameResult::Unchanged << ""
                                        << "备注名称不能为空！";
        // Remark names follow the same rule as disease names: no "=" and no leading "[".
        QTest::newRow("remark as header") << remark("普通器官备注") << "[x]" << RenameResult::Unchanged << ""
                                          << "备注名称不能含有“=”，也不能以“[”开头！";
    }
    void renamesAnItem()
    {
        QFETCH(PersonalItem, item);
        QFETCH(QString, typed);
        Home home;
        const RenameOutcome outcome = renameItem(home.store, item, typed);
        QTEST(outcome.result, "result");
        QTEST(outcome.name, "name");
        QTEST(outcome.message, "message");
    }

    void saves_data()
    {
        QTest::addColumn<QString>("organText");
        QTest::addColumn<QString>("diseaseText"); // empty organ text: a remark of this name
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("listing");
        // Blanks are stripped from both names, and the new disease 息肉 is listed last under 胆囊.
        QTest::newRow("template with blanks in the names")
            << "胆 囊"
            << " 息肉"
            << ""
            << "肝脏:正常,肝囊肿|胆囊:正常,胆囊结石,息肉|胰腺:正常,胰腺未显示,水肿型胰腺炎";
        QTest::newRow("empty organ")
            << "　 "
            << "息肉"
            << "器官名称不能为空！"
            << "肝脏:正常,肝囊肿|胆囊:正常,胆囊结石|胰腺:正常,胰腺未显示,水肿型胰腺炎";
        QTest::newRow("empty disease")
            << "胆囊"
            << " "
            << "疾病名称不能为空！"
            << "肝脏:正常,肝囊肿|胆囊:正常,胆囊结石|胰腺:正常,胰腺未显示,水肿型胰腺炎";
        // The new remark is appended after the two default remarks, with its blank removed.
        QTest::newRow("remark") << ""
                                << "新 备注"
                                << ""
                                << "普通器官备注,中、晚孕备注,新备注";
        QTest::newRow("empty remark") << ""
                                      << "　"
                                      << "备注名称不能为空！"
                                      << "普通器官备注,中、晚孕备注";
    }
    void saves()
    {
        QFETCH(QString, organText);
        QFETCH(QString, diseaseText);
        Home home;
        const bool remarkSave = organText.isEmpty();
        const SaveOutcome outcome = remarkSave ? saveRemark(home.store, diseaseText, QStringLiteral("文"))
                                               : saveTemplate(home.store, organText, diseaseText,
                                                              QStringLiteral("述 "), QStringLiteral("论"));
        QTEST(outcome.message, "message");
        // A save is accepted exactly when it gives no message.
        QCOMPARE(outcome.accepted, outcome.message.isEmpty());
        // Remark rows compare the remarks joined by ","; template rows compare organOutline.
        QTEST(remarkSave ? home.store.listRemarks().join(u',') : organOutline(home.store), "listing");
        if (outcome.accepted) {
            // The returned names are the typed ones with blanks removed; for a remark the organ
            // text is empty, so the organ must come back empty too.
            QCOMPARE(outcome.name, removeBlanks(diseaseText));
            QCOMPARE(outcome.organ, removeBlanks(organText));
        }
    }
};

QTEST_GUILESS_MAIN(TestPersonalCommands)
#include "TestPersonalCommands.moc"
