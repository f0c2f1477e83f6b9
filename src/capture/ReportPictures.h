#pragma once

#include <QImage>
#include <QObject>
#include <QSize>

namespace tavrik {

// Where two report pictures stand; only consulted while both are present.
enum class PictureArrangement
{
    Single = -1,   // set when a picture is added to an empty canvas
    OlderLeft = 0, // older picture in the left slot, newer in the right
    NewerLeft = 1  // newer picture in the left slot, older in the right
};

// The one or two pictures of the report being written. Besides what the on-screen canvas shows
// it keeps the composite at the pictures' full resolution, with the on-screen canvas's
// proportions: that is what a saved record stores and what the printed page shows.
class ReportPictures : public QObject
{
    Q_OBJECT
public:
    // screenCanvas is the on-screen report picture canvas of the layout (472 x 184 compact).
    explicit ReportPictures(QSize screenCanvas, QObject* parent = nullptr);

    // The slot and composite canvas sizes derived from the capture area and the device frame;
    // pictures already composed stay as they are, new sizes apply from the next composition.
    void setCanvasSizes(QSize slot, QSize composite);
    QSize screenCanvasSize() const { return m_screen; }
    QSize slotSize() const { return m_slot; }
    QSize compositeSize() const { return m_compositeSize; }

    // Adds a picture: the newest two stay. dropX, in on-screen canvas coordinates, decides the
    // arrangement of a pair: right of the middle puts the new picture right. A null picture (a file
    // that is no picture) is refused and changes nothing; returns whether it was added.
    bool addPicture(const QImage& picture, int dropX, bool countsAsEdit);
    // The double click at x (canvas coordinates): removes the picture under the mouse, or the
    // only one. The middle line itself counts as the left half.
    void removeAt(int x);
    void clearPictures();
    // Drops the older of two pictures; nothing is recomposed.
    void forgetOlderPicture();
    // Makes the picture the newer one and shows it alone; the older one and the arrangement stay.
    void setSinglePicture(const QImage& picture);

    // The composite at its full size, for the saved record and the printed page; null while the
    // report has no picture. A single picture is letterboxed when the composite is first asked for
    // (at the canvas size of its adding), since only saving and printing need it.
    QImage composedPicture() const;
    // The on-screen canvas as a picture of its size: white, with what it shows centred, shrunk to
    // fit and never enlarged. For the exported report page.
    QImage displayedPicture() const;
    // What the on-screen canvas shows as its background: nothing, the single picture itself, or
    // the composite.
    const QImage& screenPicture() const { return m_onScreen; }

    const QImage& olderPicture() const { return m_older; }
    const QImage& newerPicture() const { return m_newer; }
    PictureArrangement arrangement() const { return m_arrangement; }
    int pictureCount() const { return int(!m_older.isNull()) + int(!m_newer.isNull()); }

Q_SIGNALS:
    // What the canvas shows (and the composite) changed.
    void changed();
    // A change that counts as an edit of the report.
    void edited();

private:
    void showPair();
    void showSingle();
    void showNothing();
    void setScreenPicture(const QImage& picture);

    QSize m_screen;
    QSize m_slot;
    QSize m_compositeSize;
    QImage m_older;
    QImage m_newer;
    PictureArrangement m_arrangement = PictureArrangement::Single;
    mutable QImage m_composite;
    QSize m_singleComposite; // the composite size of a single picture not letterboxed yet
    QImage m_onScreen;
    mutable QImage m_displayed; // cached displayedPicture()
};

} // namespace tavrik
