/*
 * Exercises PersonalTemplateStore on real files in temporary directories: a template file of
 * "[organ]" headers followed by "disease=description★◎◆conclusion" entries, and a remark file of
 * named texts, both compared with GB18030 bytes and CR LF line ends. Most tests build a Home,
 * which prepares a working directory holding the default files and a store over it. They then
 * either rewrite the files directly with the PersonalFiles helpers or call the store and compare
 * its answers with raw file bytes. Listings are compared as organOutline strings such as
 * "organ:disease,disease|organ:...". Data-driven tests fill rows in a _data slot that the slot of
 * the same name fetches.
 */
#include "app/WorkingFiles.h"
#include "app/WorkingFilesSetup.h"
#include "personal/PersonalTemplateStore.h"
#include "support/WriteLimits.h"
#include "tests/personal/PersonalFiles.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QTest>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// The default template file in outline form: three organs with their diseases in file order. Rows
// that must change nothing expect this listing back.
const QString kDefaultOutline =
    QStringLiteral("肝脏:正常,肝囊肿|胆囊:正常,胆囊结石|胰腺:正常,胰腺未显示,水肿型胰腺炎");

QByteArray md5(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

// Lines in a comparable order, to see that a move only reorders.
QStringList sorted(QStringList lines)
{
    lines.sort();
    return lines;
}

} // namespace

class TestPersonalTemplateStore : public QObject
{
    Q_OBJECT

    // A workstation home after its first start: both files hold their default contents.
    struct Home
    {
        // Members are built in declaration order, so dir exists before files takes its path, and
        // files exists before store refers to it. The body prepares the default files only after
        // the store is built, and the tests also rewrite the files under it, so they rely on the
        // store reading the files at each call.
        Home() : files(dir.path()) { prepareWorkingFiles(files); }
        QString templates() const { return files.personalTemplateFile(); }
        QString remarks() const { return files.personalRemarkFile(); }

        QTemporaryDir dir;
        WorkingFiles files;
        PersonalTemplateStore store{files};
    };

private Q_SLOTS:
    void defaultFilesAfterFirstStart()
    {
        Home home;
        const QByteArray templates = readBytes(home.templates());
        const QByteArray remarks = readBytes(home.remarks());
        // Fixed sizes and digests pin the default files byte for byte, including the encoding and
        // the line ends.
        QCOMPARE(templates.size(), 742);
        QCOMPARE(remarks.size(), 742);
        // Digests of the two files as the format prescribes them, built apart from the program.
        QCOMPARE(md5(templates), QByteArray("fa697c5c82a468f8c8ac0a3206a3bcef"));
        QCOMPARE(md5(remarks), QByteArray("f9efde17ec2b0fe4fcf9870b1a242340"));
        // Ten lines are three headers and seven entries, so index 4 is the first entry under 胆囊:
        // an empty template stored as the separator alone.
        QCOMPARE(fileLines(home.templates()).size(), 10);
        QCOMPARE(fileLines(home.templates()).value(4), QStringLiteral("正常=★◎◆"));

        QCOMPARE(organOutline(home.store), kDefaultOutline);
        const PersonalTemplate empty =
            home.store.readTemplate(QStringLiteral("胆囊"), QStringLiteral("正常"));
        QVERIFY(empty.description.isEmpty() && empty.conclusion.isEmpty());
        const PersonalTemplate hidden =
            home.store.readTemplate(QStringLiteral("胰腺"), QStringLiteral("胰腺未显示"));
        QCOMPARE(hidden.description, QStringLiteral("胰腺因胃肠气干扰未显示。"));
        QCOMPARE(hidden.conclusion, QStringLiteral("胰腺因胃肠气干扰未显示。"));
        QCOMPARE(home.store.listRemarks(),
                 QStringList({QStringLiteral("普通器官备注"), QStringLiteral("中、晚孕备注")}));
        QVERIFY(home.store.readRemark(QStringLiteral("中、晚孕备注"))
                    .endsWith(QStringLiteral("心脏畸形不能完全排出。")));
    }

    // The rows give the reading rules. Text before the first ★◎◆ is the description, text up to a
    // second one is the conclusion, and the rest is dropped. Without a separator all of it is
    // description. Each △▲ becomes CR LF, and quotes and outer blanks stay as stored.
    void readsStoredValues_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("conclusion");
        QTest::newRow("separator only") << "★◎◆"
                                        << ""
                                        << "";
        QTest::newRow("no separator") << "只有描述"
                                      << "只有描述"
                                      << "";
        QTest::newRow("two separators") << "甲★◎◆乙★◎◆丙"
                                        << "甲"
                                        << "乙";
        QTest::newRow("conclusion only") << "★◎◆结论"
                                         << ""
                                         << "结论";
        QTest::newRow("line marks") << "一△▲二★◎◆三△▲"
                                    << "一\r\n二"
                                    << "三\r\n";
        QTest::newRow("quotes and blanks kept") << " \"引号\"★◎◆'单' "
                                                << " \"引号\""
                                                << "'单' ";
    }
    void readsStoredValues()
    {
        QFETCH(QString, stored);
        Home home;
        // Replaces the defaults with one section holding one entry, so nothing else can match.
        writeLines(home.templates(), {QStringLiteral("[器官]"), QStringLiteral("疾病=") + stored});
        const PersonalTemplate entry =
            home.store.readTemplate(QStringLiteral("器官"), QStringLiteral("疾病"));
        QTEST(entry.description, "description");
        QTEST(entry.conclusion, "conclusion");
    }

    // The rows give the writing rules. ASCII and U+3000 blanks are cut from the end of each text
    // only, so a blank before a break stays while one after it goes. CR LF, a lone LF and a lone
    // CR each become △▲, even at the very end. Leading blanks stay.
    void storesTextsOnOneLine_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("conclusion");
        QTest::addColumn<QString>("line");
        QTest::newRow("trailing blanks") << "描述 　 "
                                         << "结论　"
                                         << "疾病=描述★◎◆结论";
        QTest::newRow("trailing break") << "描述\r\n"
                                        << ""
                                        << "疾病=描述△▲★◎◆";
        QTest::newRow("blank before break") << "描述 \r\n "
                                            << "结论"
                                            << "疾病=描述 △▲★◎◆结论";
        QTest::newRow("lone breaks") << "一\n二\r三"
                                     << "四"
                                     << "疾病=一△▲二△▲三★◎◆四";
        QTest::newRow("leading blanks") << "  缩进"
                                        << ""
                                        << "疾病=  缩进★◎◆";
    }
    void storesTextsOnOneLine()
    {
        QFETCH(QString, description);
        QFETCH(QString, conclusion);
        Home home;
        QVERIFY(home.store.writeTemplate(
            {QStringLiteral("器官"), QStringLiteral("疾病"), description, conclusion}));
        const QStringList lines = fileLines(home.templates());
        // 器官 is not among the defaults, so its header is appended second to last and its entry
        // last.
        QCOMPARE(lines.value(lines.size() - 2), QStringLiteral("[器官]"));
        QTEST(lines.last(), "line");
    }

    void writesInPlaceOrAppends_data()
    {
        QTest::addColumn<QString>("organ");
        QTest::addColumn<QString>("disease");
        QTest::addColumn<int>("line"); // where the entry is afterwards
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<QString>("outline");
        QTest::newRow("existing entry in place") << "胆囊"
                                                 << "胆囊结石" << 5 << true << kDefaultOutline;
        QTest::newRow("new disease last in its organ")
            << "胆 囊"
            << "息　肉" << 6 << false
            << "肝脏:正常,肝囊肿|胆囊:正常,胆囊结石,息肉|胰腺:正常,胰腺未显示,水肿型胰腺炎";
        QTest::newRow("new organ last in the file")
            << "脾脏"
            << "正常" << 11 << false << kDefaultOutline + "|脾脏:正常";
    }
    void writesInPlaceOrAppends()
    {
        QFETCH(QString, organ);
        QFETCH(QString, disease);
        QFETCH(int, line);
        Home home;
        const QStringList before = fileLines(home.templates());
        QVERIFY(
            home.store.writeTemplate({organ, disease, QStringLiteral("新描述"), QStringLiteral("新结论")}));
        QTEST(organOutline(home.store), "outline");
        QStringList after = fileLines(home.templates());
        // Taking out the written line, then the replaced line or the new header, must leave
        // exactly the old lines, which shows nothing else moved or changed.
        const QString written = after.takeAt(line);
        QCOMPARE(written, removeBlanks(disease) + QStringLiteral("=新描述★◎◆新结论"));
        // Every other line stays as it was.
        QStringList expected = before;
        QFETCH(bool, replaced);
        // A replaced entry stood at the same index, so removing it from the old lines aligns both
        // lists.
        if (replaced)
            expected.removeAt(line);
        // Only a new organ puts the entry past the old end, and its header then sits just above
        // it.
        if (line > before.size())
            QCOMPARE(after.takeAt(line - 1), u'[' + organ + u']'); // the new organ's header
        QCOMPARE(after, expected);
        const PersonalTemplate read = home.store.readTemplate(removeBlanks(organ), removeBlanks(disease));
        QCOMPARE(read.description, QStringLiteral("新描述"));
    }

    void deletes()
    {
        Home home;
        QVERIFY(home.store.deleteDisease(QStringLiteral("胆囊"), QStringLiteral("正常")));
        QVERIFY(home.store.deleteDisease(QStringLiteral("胆囊"), QStringLiteral("胆囊结石")));
        // The second delete of the same disease finds nothing and returns false.
        QVERIFY(!home.store.deleteDisease(QStringLiteral("胆囊"), QStringLiteral("胆囊结石")));
        // The organ stays, empty.
        QCOMPARE(organOutline(home.store),
                 QStringLiteral("肝脏:正常,肝囊肿|胆囊:|胰腺:正常,胰腺未显示,水肿型胰腺炎"));
        // Deleting an organ takes its header and entries, so the file then starts at the next
        // section's header, and a repeat returns false.
        QVERIFY(home.store.deleteOrgan(QStringLiteral("肝脏")));
        QVERIFY(!home.store.deleteOrgan(QStringLiteral("肝脏")));
        QCOMPARE(organOutline(home.store), QStringLiteral("胆囊:|胰腺:正常,胰腺未显示,水肿型胰腺炎"));
        QVERIFY(home.store.deleteRemark(QStringLiteral("普通器官备注")));
        QCOMPARE(home.store.listRemarks(), QStringList(QStringLiteral("中、晚孕备注")));
        QCOMPARE(fileLines(home.templates()).first(), QStringLiteral("[胆囊]"));
    }

    void renames_data()
    {
        QTest::addColumn<int>("kind"); // 0 organ, 1 disease, 2 remark
        QTest::addColumn<QString>("organ");
        QTest::addColumn<QString>("oldName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<RenameResult>("result");
        QTest::addColumn<QString>("listing"); // organ outline, or the remarks
        const QString remarks = QStringLiteral("普通器官备注,中、晚孕备注");
        QTest::newRow("organ keeps place and entries")
            << 0 << ""
            << "胆囊"
            << "胆 囊 区" << RenameResult::Changed
            << "肝脏:正常,肝囊肿|胆囊区:正常,胆囊结石|胰腺:正常,胰腺未显示,水肿型胰腺炎";
        QTest::newRow("organ typed with blanks is taken")
            << 0 << ""
            << "肝脏"
            << " 胰　腺 " << RenameResult::NameTaken << kDefaultOutline;
        QTest::newRow("organ same name") << 0 << ""
                                         << "肝脏"
                                         << "肝 脏" << RenameResult::Unchanged << kDefaultOutline;
        QTest::newRow("organ to nothing") << 0 << ""
                                          << "肝脏"
                                          << "　 " << RenameResult::Unchanged << kDefaultOutline;
        QTest::newRow("disease named as in another organ")
            << 1 << "肝脏"
            << "肝囊肿"
            << "胆囊结石" << RenameResult::Changed
            << "肝脏:正常,胆囊结石|胆囊:正常,胆囊结石|胰腺:正常,胰腺未显示,水肿型胰腺炎";
        QTest::newRow("disease sibling taken") << 1 << "胰腺"
                                               << "正常"
                                               << "胰腺未显示" << RenameResult::NameTaken << kDefaultOutline;
        QTest::newRow("disease with equals sign") << 1 << "胰腺"
                                                  << "正常"
                                                  << "EF=60%" << RenameResult::Unchanged << kDefaultOutline;
        QTest::newRow("remark") << 2 << ""
                                << "普通器官备注"
                                << "普通 备注" << RenameResult::Changed << "普通备注,中、晚孕备注";
        QTest::newRow("remark taken") << 2 << ""
                                      << "普通器官备注"
                                      << "中、晚孕备注" << RenameResult::NameTaken << remarks;
    }
    void renames()
    {
        QFETCH(int, kind);
        QFETCH(QString, organ);
        QFETCH(QString, oldName);
        QFETCH(QString, typed);
        Home home;
        const QByteArray before = readBytes(kind == 2 ? home.remarks() : home.templates());
        // The value is read before the rename so it can be looked up under the new name
        // afterwards.
        const QString value =
            kind == 2 ? home.store.readRemark(oldName) : home.store.readTemplate(organ, oldName).description;
        RenameResult result = RenameResult::Unchanged;
        if (kind == 0)
            result = home.store.renameOrgan(oldName, typed);
        else if (kind == 1)
            result = home.store.renameDisease(organ, oldName, typed);
        else
            result = home.store.renameRemark(oldName, typed);
        QTEST(result, "result");
        QTEST(kind == 2 ? home.store.listRemarks().join(u',') : organOutline(home.store), "listing");
        // Any result but Changed must leave the file byte for byte. Organ renames are checked
        // through the listing only.
        if (result != RenameResult::Changed) {
            QCOMPARE(readBytes(kind == 2 ? home.remarks() : home.templates()), before);
        } else if (kind != 0) {
            const QString name = removeBlanks(typed);
            QCOMPARE(kind == 2 ? home.store.readRemark(name)
                               : home.store.readTemplate(organ, name).description,
                     value);
        }
    }

    void moves_data()
    {
        QTest::addColumn<int>("kind");           // 0 organ, 1 disease, 2 remark
        QTest::addColumn<QStringList>("source"); // organ, disease (or the remark)
        QTest::addColumn<QStringList>("target");
        QTest::addColumn<MoveSide>("side");
        QTest::addColumn<MoveResult>("result");
        QTest::addColumn<QString>("listing");
        const auto pair = [](const char* a, const char* b) {
            return QStringList{QString::fromUtf8(a), QString::fromUtf8(b)};
        };
        const auto one = [](const char* a) { return QStringList{QString::fromUtf8(a)}; };
        // Before and After place the source next to the target. A move that would keep the same
        // order, including onto itself, is NothingToDo. A disease may enter another organ only if
        // that organ lacks its name. Going after the last disease of the last organ puts it at the
        // end of the file.
        QTest::newRow("organ before the first")
            << 0 << one("胆囊") << one("肝脏") << MoveSide::Before << MoveResult::Moved
            << "胆囊:正常,胆囊结石|肝脏:正常,肝囊肿|胰腺:正常,胰腺未显示,水肿型胰腺炎";
        QTest::newRow("organ after the last")
            << 0 << one("肝脏") << one("胰腺") << MoveSide::After << MoveResult::Moved
            << "胆囊:正常,胆囊结石|胰腺:正常,胰腺未显示,水肿型胰腺炎|肝脏:正常,肝囊肿";
        QTest::newRow("organ after a middle one")
            << 0 << one("肝脏") << one("胆囊") << MoveSide::After << MoveResult::Moved
            << "胆囊:正常,胆囊结石|肝脏:正常,肝囊肿|胰腺:正常,胰腺未显示,水肿型胰腺炎";
        QTest::newRow("organ already before") << 0 << one("肝脏") << one("胆囊") << MoveSide::Before
                                              << MoveResult::NothingToDo << kDefaultOutline;
        QTest::newRow("organ already after") << 0 << one("胰腺") << one("胆囊") << MoveSide::After
                                             << MoveResult::NothingToDo << kDefaultOutline;
        QTest::newRow("organ onto itself") << 0 << one("胆囊") << one("胆囊") << MoveSide::After
                                           << MoveResult::NothingToDo << kDefaultOutline;
        QTest::newRow("disease already after")
            << 1 << pair("胰腺", "胰腺未显示") << pair("胰腺", "正常") << MoveSide::After
            << MoveResult::NothingToDo << kDefaultOutline;
        QTest::newRow("disease within its organ")
            << 1 << pair("胰腺", "正常") << pair("胰腺", "水肿型胰腺炎") << MoveSide::After
            << MoveResult::Moved << "肝脏:正常,肝囊肿|胆囊:正常,胆囊结石|胰腺:胰腺未显示,水肿型胰腺炎,正常";
        QTest::newRow("disease name taken in the target organ")
            << 1 << pair("胆囊", "正常") << pair("肝脏", "肝囊肿") << MoveSide::After << MoveResult::NameTaken
            << kDefaultOutline;
        QTest::newRow("disease into another organ")
            << 1 << pair("胆囊", "胆囊结石") << pair("肝脏", "肝囊肿") << MoveSide::Before
            << MoveResult::Moved << "肝脏:正常,胆囊结石,肝囊肿|胆囊:正常|胰腺:正常,胰腺未显示,水肿型胰腺炎";
        QTest::newRow("disease to the end of the file")
            << 1 << pair("肝脏", "肝囊肿") << pair("胰腺", "水肿型胰腺炎") << MoveSide::After
            << MoveResult::Moved << "肝脏:正常|胆囊:正常,胆囊结石|胰腺:正常,胰腺未显示,水肿型胰腺炎,肝囊肿";
        QTest::newRow("remark before") << 2 << one("中、晚孕备注") << one("普通器官备注") << MoveSide::Before
                                       << MoveResult::Moved << "中、晚孕备注,普通器官备注";
        QTest::newRow("remark already before")
            << 2 << one("普通器官备注") << one("中、晚孕备注") << MoveSide::Before << MoveResult::NothingToDo
            << "普通器官备注,中、晚孕备注";
    }
    void moves()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, source);
        QFETCH(QStringList, target);
        QFETCH(MoveSide, side);
        Home home;
        const QString path = kind == 2 ? home.remarks() : home.templates();
        const QByteArray before = readBytes(path);
        // Only a disease move has a text to follow; organs and remarks are judged by their
        // listings.
        const QString value =
            kind == 1 ? home.store.readTemplate(source[0], source[1]).description : QString();
        MoveResult result = MoveResult::NothingToDo;
        if (kind == 0)
            result = home.store.moveOrgan(source[0], target[0], side);
        else if (kind == 1)
            result = home.store.moveDisease(source[0], source[1], target[0], target[1], side);
        else
            result = home.store.moveRemark(source[0], target[0], side);
        QTEST(result, "result");
        QTEST(kind == 2 ? home.store.listRemarks().join(u',') : organOutline(home.store), "listing");
        if (result != MoveResult::Moved) {
            QCOMPARE(readBytes(path), before);
            return;
        }
        // A move only reorders whole lines, and the file still ends with CR LF.
        QCOMPARE(sorted(fileLines(path)),
                 sorted(decodeGb18030(before).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)));
        QVERIFY(readBytes(path).endsWith("\r\n"));
        // The moved disease keeps its text under the target organ.
        if (kind == 1)
            QCOMPARE(home.store.readTemplate(target[0], source[1]).description, value);
    }

    // Each row puts 'a's before four Chinese characters of two GB18030 bytes each, and a read
    // value stops at 10,239 bytes. With 10,238 'a's the first character would straddle that limit
    // and is dropped whole. With 10,239 'a's they fill it alone.
    void valuesAreCutWithoutSplittingACharacter_data()
    {
        QTest::addColumn<int>("asciiBefore");
        QTest::addColumn<int>("expectedLength");         // in QChars
        QTest::newRow("fits exactly") << 10237 << 10238; // 10,237 + 2 = 10,239 bytes
        QTest::newRow("character across the cut") << 10238 << 10238;
        QTest::newRow("ascii up to the cut") << 10239 << 10239;
    }
    void valuesAreCutWithoutSplittingACharacter()
    {
        QFETCH(int, asciiBefore);
        Home home;
        const QString text = QString(asciiBefore, u'a') + QStringLiteral("中文结尾");
        QVERIFY(home.store.writeRemark(QStringLiteral("长备注"), text));
        const QString read = home.store.readRemark(QStringLiteral("长备注"));
        QTEST(int(read.size()), "expectedLength");
        // The read value must be an unaltered prefix of what was written.
        QVERIFY(text.startsWith(read));
        // The whole text stays in the file.
        QVERIFY(decodeGb18030(readBytes(home.remarks())).contains(text));
    }

    // The rows fit a 254-byte budget where each name costs its GB18030 bytes plus one. Fifty
    // two-character names take 50 × 5 = 250, leaving room for a 51st cut to one character (3
    // bytes) but not whole (5). Twenty-eight four-character names take 252, too little for any
    // part of a 29th.
    void listingsStopAt254Bytes_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("characters"); // per name
        QTest::addColumn<int>("listed");
        QTest::addColumn<int>("lastLength"); // characters of the last name listed
        QTest::newRow("50 names of two fit") << 50 << 2 << 50 << 2;
        QTest::newRow("the 51st is shortened") << 51 << 2 << 51 << 1;
        QTest::newRow("28 names of four fit") << 28 << 4 << 28 << 4;
        QTest::newRow("no room for the 29th") << 29 << 4 << 28 << 4;
    }
    void listingsStopAt254Bytes()
    {
        QFETCH(int, count);
        QFETCH(int, characters);
        Home home;
        QStringList templateLines;
        QStringList remarkLines{QStringLiteral("[个人备注]")};
        QStringList diseaseLines{QStringLiteral("[器官]")};
        for (int i = 0; i < count; ++i) {
            QString name;
            for (int c = 0; c < characters; ++c)
                name += QChar(char16_t(0x4E00 + i * characters + c));
            templateLines << u'[' + name + u']' << QStringLiteral("正常=★◎◆");
            diseaseLines << name + QStringLiteral("=★◎◆");
            remarkLines << name + QStringLiteral("=文");
        }
        writeLines(home.templates(), templateLines);
        writeLines(home.remarks(), remarkLines);
        // The template file above has one disease per organ, so the disease listing is tested on
        // its own file, read through a store with no remark path.
        const QString diseaseFile = home.dir.filePath(QStringLiteral("diseases.txt"));
        writeLines(diseaseFile, diseaseLines);
        const QStringList lists[] = {
            home.store.listOrgans(),
            PersonalTemplateStore(diseaseFile, QString()).listDiseases(QStringLiteral("器官")),
            home.store.listRemarks()};
        for (const QStringList& list : lists) {
            QTEST(int(list.size()), "listed");
            QTEST(int(list.last().size()), "lastLength");
        }
        // The one-reading listing agrees with the separate ones.
        const QList<OrganListing> tree = home.store.listOrganTree();
        QCOMPARE(tree.size(), lists[0].size());
        // The single-read tree must give the same organs, and the same diseases for the first
        // organ, as the separate listings.
        QCOMPARE(tree.first().diseases, home.store.listDiseases(tree.first().organ));
    }

    void foreignLinesAreKept()
    {
        Home home;
        // Lines before the first header, lines that are neither header nor entry, a bare LF line
        // end and a last line without an end must all survive a write in place, an append, an
        // organ move and a rename. A bracketed name with blanks around it is no header, and "[]"
        // opens a nameless section that is not listed.
        const QByteArray foreign = "; kept above every section\r\n"
                                   "\r\n"
                                   "[\xb8\xce\xd4\xe0]\r\n" // [肝脏]
                                   "\xd5\xfd\xb3\xa3=a\xa1\xef\xa1\xf2\xa1\xf4"
                                   "b\r\n"                    // 正常=a★◎◆b
                                   "no equals sign here\n"    // a line end without CR
                                   " [\xcb\xf5\xbd\xf8] \r\n" // " [缩进] " is no header
                                   "[]\r\n"
                                   "orphan=1\r\n"
                                   "[\xd2\xc8\xcf\xd9]\r\n" // [胰腺]
                                   "\xd5\xfd\xb3\xa3=first\r\n"
                                   "\xd5\xfd\xb3\xa3=second\r\n"
                                   "last line without end";
        writeBytes(home.templates(), foreign);
        // Both duplicate diseases are listed, and reading returns the first.
        QCOMPARE(organOutline(home.store), QStringLiteral("肝脏:正常|胰腺:正常,正常"));
        QCOMPARE(home.store.readTemplate(QStringLiteral("胰腺"), QStringLiteral("正常")).description,
                 QStringLiteral("first"));

        QVERIFY(home.store.writeTemplate(
            {QStringLiteral("肝脏"), QStringLiteral("正常"), QStringLiteral("c"), QString()}));
        QVERIFY(home.store.writeTemplate(
            {QStringLiteral("胰腺"), QStringLiteral("新"), QStringLiteral("d"), QString()}));
        QCOMPARE(home.store.moveOrgan(QStringLiteral("胰腺"), QStringLiteral("肝脏"), MoveSide::Before),
                 MoveResult::Moved);
        QCOMPARE(home.store.renameOrgan(QStringLiteral("肝脏"), QStringLiteral("肝")), RenameResult::Changed);
        const QByteArray after = readBytes(home.templates());
        for (const char* line :
             {"; kept above every section\r\n\r\n[", "no equals sign here\n",
              " [\xcb\xf5\xbd\xf8] \r\n[]\r\norphan=1\r\n", "=second\r\nlast line without end\r\n"}) {
            // Each foreign line keeps its own line end, except the unended last line, which gains
            // CR LF.
            QVERIFY2(after.contains(line), line);
        }
        // The lines above the first header stay at the top even when an organ is moved before the
        // first one.
        QVERIFY(after.startsWith("; kept above every section\r\n\r\n[\xd2\xc8\xcf\xd9]\r\n"));
        QCOMPARE(organOutline(home.store), QStringLiteral("胰腺:正常,正常,新|肝:正常"));
        // Deleting an organ leaves the nameless section below it.
        QVERIFY(home.store.deleteOrgan(QStringLiteral("肝")));
        QVERIFY(readBytes(home.templates()).contains("[]\r\norphan=1\r\n"));
    }

    void namesCompareExactly()
    {
        Home home;
        // Names match case-sensitively, so "ct" and "normal" start a new organ instead of updating
        // CT, and renaming ct to CT collides.
        writeLines(home.templates(), {QStringLiteral("[CT]"), QStringLiteral("Normal=大★◎◆")});
        QVERIFY(home.store.writeTemplate(
            {QStringLiteral("ct"), QStringLiteral("normal"), QStringLiteral("小"), QString()}));
        QCOMPARE(organOutline(home.store), QStringLiteral("CT:Normal|ct:normal"));
        QCOMPARE(home.store.readTemplate(QStringLiteral("CT"), QStringLiteral("Normal")).description,
                 QStringLiteral("大"));
        QVERIFY(
            home.store.readTemplate(QStringLiteral("Ct"), QStringLiteral("Normal")).description.isEmpty());
        QCOMPARE(home.store.renameOrgan(QStringLiteral("ct"), QStringLiteral("CT")), RenameResult::NameTaken);
    }

    void charactersOutsideGbkAreKept()
    {
        Home home;
        // These characters need four-byte GB18030 sequences. The checks show they are written as
        // such, with no '?' substitutes, and that a fresh store reads them back.
        const QString organ = QStringLiteral("𠀀䶮"); // outside GBK
        const QString text = QStringLiteral("住址：𪚥𠮷村\r\n第二行");
        QVERIFY(home.store.writeTemplate({organ, QStringLiteral("𡈼"), text, QStringLiteral("𠀀")}));
        QVERIFY(home.store.writeRemark(QStringLiteral("𪚥"), text));
        QVERIFY(readBytes(home.templates())
                    .contains(encodeGb18030(QStringLiteral("[𠀀䶮]\r\n𡈼=住址：𪚥𠮷村△▲第二行★◎◆𠀀\r\n"))));
        QVERIFY(!readBytes(home.templates()).contains('?'));
        PersonalTemplateStore reopened(home.files);
        QCOMPARE(reopened.listOrgans().last(), organ);
        QCOMPARE(reopened.readTemplate(organ, QStringLiteral("𡈼")).description, text);
        QCOMPARE(reopened.readRemark(QStringLiteral("𪚥")), text);
    }

    void missingFilesReadEmptyAndAreCreatedByWriting()
    {
        QTemporaryDir dir;
        PersonalTemplateStore store(dir.filePath(QStringLiteral("t.txt")),
                                    dir.filePath(QStringLiteral("r.txt")));
        QVERIFY(store.listOrgans().isEmpty());
        QVERIFY(store.listDiseases(QStringLiteral("肝脏")).isEmpty());
        QVERIFY(store.listRemarks().isEmpty());
        QVERIFY(store.readRemark(QStringLiteral("x")).isEmpty());
        // On missing files, deletes report false and moves report NothingToDo.
        QVERIFY(!store.deleteOrgan(QStringLiteral("肝脏")));
        QCOMPARE(store.moveOrgan(QStringLiteral("a"), QStringLiteral("b"), MoveSide::Before),
                 MoveResult::NothingToDo);
        // The first write creates each file with its header and the one entry; the remark file's
        // header is [个人备注].
        QVERIFY(store.writeTemplate(
            {QStringLiteral("器"), QStringLiteral("病"), QStringLiteral("述"), QStringLiteral("论")}));
        QVERIFY(store.writeRemark(QStringLiteral("名"), QStringLiteral("文")));
        QCOMPARE(readBytes(dir.filePath(QStringLiteral("t.txt"))),
                 encodeGb18030(QStringLiteral("[器]\r\n病=述★◎◆论\r\n")));
        QCOMPARE(readBytes(dir.filePath(QStringLiteral("r.txt"))),
                 encodeGb18030(QStringLiteral("[个人备注]\r\n名=文\r\n")));
    }

    // A file that is there but cannot be read (held by another program, another user's) is
    // never written over: saving one template would have left only that one.
    void unreadableFilesAreNotWrittenOver()
    {
        QTemporaryDir dir;
        const QString templates = dir.filePath(QStringLiteral("t.txt"));
        const QString remarks = dir.filePath(QStringLiteral("r.txt"));
        writeLines(templates, {QStringLiteral("[肝脏]"), QStringLiteral("脂肪肝=肝大★◎◆脂肪肝")});
        writeLines(remarks, {QStringLiteral("[个人备注]"), QStringLiteral("随访=三月后复查")});
        const QByteArray templateBytes = readBytes(templates);
        const QByteArray remarkBytes = readBytes(remarks);
        PersonalTemplateStore store(templates, remarks);
        {
            // The scope ends before the final comparisons, so the files are readable again for
            // them.
            test::UnreadableFile unreadableTemplates(templates);
            test::UnreadableFile unreadableRemarks(remarks);
            if (!unreadableTemplates.active())
                QSKIP("the files stay readable here");
            // An unreadable file lists as empty, yet writes must fail rather than save a file
            // holding only the new entry.
            QVERIFY(store.listOrgans().isEmpty());
            QVERIFY(!store.writeTemplate({QStringLiteral("胆囊"), QStringLiteral("结石"),
                                          QStringLiteral("强回声"), QStringLiteral("胆囊结石")}));
            QVERIFY(!store.writeRemark(QStringLiteral("名"), QStringLiteral("文")));
        }
        QCOMPARE(readBytes(templates), templateBytes);
        QCOMPARE(readBytes(remarks), remarkBytes);
        // Once the files are readable again, the store sees the original content.
        QCOMPARE(store.listOrgans(), QStringList{QStringLiteral("肝脏")});
    }

    // Names and texts come from the doctor's typing and pasting; none of them may split an
    // entry or make a line read as a header.
    void textsNeverForgeLines()
    {
        Home home;
        // The text carries breaks and a header-like line. With each break stored as △▲, it stays
        // inside one entry line.
        const QString forged = QStringLiteral("甲\r\n[jcys]\r\ndlmm=1\n[");
        QVERIFY(home.store.writeRemark(QStringLiteral("名\r\n称"), forged + u']'));
        // A name starting with '[' or holding '=' is refused, and so is a disease name of blanks
        // only.
        QVERIFY(!home.store.writeRemark(QStringLiteral("[名"), QStringLiteral("文]")));
        QVERIFY(!home.store.writeRemark(QStringLiteral("a=b"), QStringLiteral("c")));
        QVERIFY(
            !home.store.writeTemplate({QStringLiteral("器官"), QStringLiteral(" 　"), QString(), QString()}));
        // The line count shows that the forged text added no lines of its own.
        QCOMPARE(fileLines(home.remarks()).size(), 4);
        // Breaks in a name are removed like blanks, leaving 名称.
        QCOMPARE(home.store.listRemarks().last(), QStringLiteral("名称"));
        // Reading back turns every stored break into CR LF, so the lone LF returns as CR LF.
        QCOMPARE(home.store.readRemark(QStringLiteral("名称")),
                 QStringLiteral("甲\r\n[jcys]\r\ndlmm=1\r\n[]"));
    }
};

QTEST_GUILESS_MAIN(TestPersonalTemplateStore)
#include "TestPersonalTemplateStore.moc"
