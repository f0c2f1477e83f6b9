#pragma once

// Builds an OrganSelection from a short description, the way the doctor would click it:
//   "Liver"        left click: ticked, normal
//   "Liver=be"     chooser opened, lines of the markers checked in that order, confirmed
//   "Uterus~y"     chooser opened and lines checked but never confirmed (the organ stays
//                  unticked and the chooser open, so this must come last)
//   "Ascites"      the effusion box ticked
// Words are separated by blanks and applied in order.

#include "templates/OrganCatalogue.h"
#include "templates/OrganSelection.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTest>

namespace tavrik::test {

inline const OrganEntry* boxNamed(const QString& enumerator)
{
    for (const OrganEntry& entry : quickBoxes()) {
        if (entry.enumerator == enumerator)
            return &entry;
    }
    return nullptr;
}

inline void checkMarkers(OrganSelection& selection, OrganId organ, const QString& markers)
{
    QVERIFY2(selection.openChooser(organ), "chooser did not open");
    for (const QChar marker : markers) {
        const int position = positionOfMarker(QString(marker));
        QVERIFY2(position > 0, "not a marker");
        selection.diseaseCheckChanged(position, true);
    }
}

inline void applySelectionScript(OrganSelection& selection, const QString& script)
{
    for (const QString& word : script.split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype cut = word.indexOf(QRegularExpression(QStringLiteral("[=~]")));
        const QString name = cut < 0 ? word : word.left(cut);
        const OrganEntry* entry = boxNamed(name);
        QVERIFY2(entry != nullptr, qPrintable(QStringLiteral("unknown box ") + name));
        if (entry->effusion) {
            selection.effusionChanged(*entry->effusion, true);
        } else if (cut < 0) {
            selection.tickChanged(*entry->id, true);
        } else {
            checkMarkers(selection, *entry->id, word.mid(cut + 1));
            if (word.at(cut) == u'=')
                selection.confirmChooser();
        }
    }
}

} // namespace tavrik::test
