// Helper process for the kill test of the personal files:
//   personal_kill_writer <template file> <seed>
// keeps rewriting the template file (texts replaced, organs and diseases moved and renamed)
// until it is killed. Before each operation it prints "op" and the file's digest, after it
// "done" and the new digest. Every entry keeps its number: disease "病<k>" (or "病<k>乙") holds
// "条目<k>;" + filler + "★◎◆完<k>", so a checker can see that nothing was lost or torn.
#include "personal/PersonalTemplateStore.h"
#include "support/KilledProcess.h"
#include "tests/personal/PersonalFiles.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QRandomGenerator>

using namespace tavrik;

namespace {

void report(const char* what, const QString& path)
{
    const QByteArray digest =
        QCryptographicHash::hash(test::readBytes(path), QCryptographicHash::Md5).toHex();
    test::say(QByteArray(what).append(' ').append(digest).append('\n').constData());
}

// The name with its suffix "乙" added or taken away.
QString toggled(const QString& name)
{
    return name.endsWith(u'乙') ? name.chopped(1) : name + u'乙';
}

void operate(PersonalTemplateStore& store, QRandomGenerator& random)
{
    const QList<OrganListing> organs = store.listOrganTree();
    const OrganListing& organ = organs.at(random.bounded(int(organs.size())));
    const OrganListing& other = organs.at(random.bounded(int(organs.size())));
    const MoveSide side = random.bounded(2) ? MoveSide::Before : MoveSide::After;
    const int operation = random.bounded(5);
    if (operation == 1) {
        store.moveOrgan(organ.organ, other.organ, side);
    } else if (operation == 2) {
        store.renameOrgan(organ.organ, toggled(organ.organ));
    } else if (!organ.diseases.isEmpty()) {
        const QString disease = organ.diseases.at(random.bounded(int(organ.diseases.size())));
        if (operation == 3) {
            store.renameDisease(organ.organ, disease, toggled(disease));
        } else if (operation == 4 && !other.diseases.isEmpty()) {
            const QString target = other.diseases.at(random.bounded(int(other.diseases.size())));
            store.moveDisease(organ.organ, disease, other.organ, target, side);
        } else {
            const QString number = disease.mid(1).remove(u'乙');
            store.writeTemplate({organ.organ, disease,
                                 QStringLiteral("条目%1;").arg(number) + QString(random.bounded(3000), u'一'),
                                 QStringLiteral("完") + number});
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    const QString path = args.at(1);
    PersonalTemplateStore store(path, path + QStringLiteral(".remarks"));
    QRandomGenerator random(args.at(2).toUInt());
    test::say("ready\n");
    for (;;) {
        report("op", path);
        operate(store, random);
        report("done", path);
    }
}
