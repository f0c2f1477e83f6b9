/*
 * Connects a ReportCanvasWidget, its ReportPictures model and the ReportForm. Model changes
 * repaint the canvas with the model's screen picture, and model edits mark the form as edited.
 * Canvas events (a double click, a right press, list-entry and file drops) turn into model calls,
 * and the form's requests to clear or forget pictures reach the model as well.
 */
#include "ui/pictures/ReportCanvasBinding.h"

#include "app/PictureFile.h"
#include "capture/ReportPictures.h"
#include "report/ReportForm.h"
#include "ui/pictures/ReportCanvasWidget.h"
#include "ui/window/HintLine.h"

#include <QMenu>

namespace tavrik {

ReportCanvasBinding::ReportCanvasBinding(ReportPictures& pictures, HintLine* hintLine,
                                         ReportCanvasWidget* canvas, ReportForm* form, QObject* parent)
    : QObject(parent), m_pictures(pictures), m_hintLine(hintLine), m_canvas(canvas), m_form(form)
{
    m_menu = new QMenu(QStringLiteral("诊断图片框右键"), canvas);
    m_menu->setObjectName(m_menu->title());
    m_menu->setAccessibleName(m_menu->title());
    // Clearing through this menu marks the form as edited, whereas the form's own
    // picturesClearRequested below clears without calling markEdited here.
    m_menu->addAction(QStringLiteral("清空图片"), this, [this] {
        m_pictures.clearPictures();
        m_form->markEdited();
    });

    canvas->setAcceptDrops(true);
    connect(&pictures, &ReportPictures::changed, canvas,
            [this] { m_canvas->setPicture(m_pictures.screenPicture()); });
    connect(&pictures, &ReportPictures::edited, form, &ReportForm::markEdited);
    connect(canvas, &ReportCanvasWidget::doubleClicked, this,
            [this](QPoint at) { m_pictures.removeAt(at.x()); });
    connect(canvas, &ReportCanvasWidget::rightPressed, this,
            [this](QPoint, QPoint globalPosition) { m_menu->popup(globalPosition); });
    connect(canvas, &ReportCanvasWidget::pictureEntryDropped, this,
            [this](const QString& path, QPoint at) { addFiles({path}, at.x(), true); });
    connect(canvas, &ReportCanvasWidget::filesDropped, this,
            [this](const QStringList& paths, QPoint at) { addFiles(paths, at.x(), false); });
    connect(form, &ReportForm::picturesClearRequested, this, [this] { m_pictures.clearPictures(); });
    connect(form, &ReportForm::olderPictureForgetRequested, this,
            [this] { m_pictures.forgetOlderPicture(); });
}

// Each file is read when it is dropped and recognised by its content; a refused one is named in
// the hint line and changes nothing.
void ReportCanvasBinding::addFiles(const QStringList& paths, int x, bool countsAsEdit)
{
    for (const QString& path : paths) {
        // Each path is read and checked on its own, so a refused file does not stop the files
        // after it from being added.
        const LoadedPicture loaded = readPictureFile(path);
        if (loaded.fault == PictureFault::None)
            m_pictures.addPicture(loaded.image, x, countsAsEdit);
        else
            m_hintLine->showHint(pictureFaultHint(loaded.fault, path));
    }
}

} // namespace tavrik
