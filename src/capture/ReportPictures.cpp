/*
 * Keeps the newest two report pictures and what the canvas shows of them. Adding a picture shifts
 * the newer one into the older place. A pair is composed at once from two letterboxed slots, while
 * a single picture's composite is made only when composedPicture asks for it. Every show method
 * goes through setScreenPicture, which drops the cached displayed picture and emits changed.
 */
#include "capture/ReportPictures.h"

#include "capture/PictureCanvas.h"

#include <QPainter>

namespace tavrik {

ReportPictures::ReportPictures(QSize screenCanvas, QObject* parent) : QObject(parent), m_screen(screenCanvas)
{
}

void ReportPictures::setCanvasSizes(QSize slot, QSize composite)
{
    m_slot = slot;
    m_compositeSize = composite;
}

bool ReportPictures::addPicture(const QImage& picture, int dropX, bool countsAsEdit)
{
    if (picture.isNull())
        return false;
    m_older = m_newer;
    m_newer = picture;
    if (m_older.isNull()) {
        m_arrangement = PictureArrangement::Single;
        showSingle();
    } else {
        // Example on a 472-wide canvas: a drop at x 300 gives 600 > 472, so OlderLeft puts the new
        // picture right; a drop at x 236 gives NewerLeft.
        m_arrangement =
            2 * dropX > m_screen.width() ? PictureArrangement::OlderLeft : PictureArrangement::NewerLeft;
        showPair();
    }
    if (countsAsEdit)
        Q_EMIT edited();
    return true;
}

void ReportPictures::removeAt(int x)
{
    if (m_older.isNull()) {
        m_newer = QImage();
    } else {
        const bool leftHalf = 2 * x <= m_screen.width();
        // The older picture is under the mouse when its side, taken from the arrangement, matches
        // the clicked half.
        const bool olderUnderMouse = leftHalf == (m_arrangement == PictureArrangement::OlderLeft);
        // The newer picture was clicked: the older one moves into its place, so the remaining
        // picture is always held as the newer one.
        if (!olderUnderMouse)
            m_newer = m_older;
        m_older = QImage();
    }
    if (m_newer.isNull())
        showNothing();
    else
        showSingle();
    Q_EMIT edited();
}

void ReportPictures::clearPictures()
{
    m_older = QImage();
    m_newer = QImage();
    showNothing();
}

void ReportPictures::forgetOlderPicture()
{
    m_older = QImage();
}

void ReportPictures::setSinglePicture(const QImage& picture)
{
    m_newer = picture;
    if (m_newer.isNull())
        showNothing();
    else
        showSingle();
}

QImage ReportPictures::composedPicture() const
{
    // m_singleComposite is set only by showSingle; once made, the composite is reused until the
    // next show call resets it.
    if (m_composite.isNull() && !m_singleComposite.isEmpty() && !m_newer.isNull())
        m_composite = letterboxed(m_newer, m_singleComposite);
    return m_composite;
}

QImage ReportPictures::displayedPicture() const
{
    if (m_displayed.isNull())
        m_displayed = centredOnWhite(m_onScreen, m_screen);
    return m_displayed;
}

// Each picture is letterboxed into the slot canvas, which is then copied into the composite: the
// left slot at x 0, the right one so that its last column falls just outside the composite.
void ReportPictures::showPair()
{
    const bool olderLeft = m_arrangement == PictureArrangement::OlderLeft;
    const QImage& left = olderLeft ? m_older : m_newer;
    const QImage& right = olderLeft ? m_newer : m_older;
    QImage composite(m_compositeSize, QImage::Format_RGB32);
    if (!composite.isNull()) {
        composite.fill(Qt::white);
        QPainter painter(&composite);
        painter.drawImage(0, 0, letterboxed(left, m_slot));
        // Example: a 944-wide composite with 472-wide slots puts the right slot at x 473, covering
        // columns 473 to 944.
        painter.drawImage(m_compositeSize.width() - m_slot.width() + 1, 0, letterboxed(right, m_slot));
    }
    m_composite = composite;
    // Cleared so that composedPicture never letterboxes the newer picture alone over a pair, even
    // when the composite is null because the sizes are unset.
    m_singleComposite = QSize();
    setScreenPicture(m_composite);
}

void ReportPictures::showSingle()
{
    m_composite = QImage();
    m_singleComposite = m_compositeSize;
    setScreenPicture(m_newer);
}

void ReportPictures::showNothing()
{
    m_composite = QImage();
    m_singleComposite = QSize();
    setScreenPicture(QImage());
}

void ReportPictures::setScreenPicture(const QImage& picture)
{
    m_onScreen = picture;
    m_displayed = QImage();
    Q_EMIT changed();
}

} // namespace tavrik
