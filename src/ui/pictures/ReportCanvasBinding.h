#pragma once

#include <QObject>

class QMenu;

namespace tavrik {

class HintLine;
class ReportCanvasWidget;
class ReportForm;
class ReportPictures;

// Joins the report canvas on the screen to the report pictures: the canvas shows what the model
// shows; thumbnails dragged from the picture list (an edit) and picture files dropped from
// outside (not an edit) are added at the drop point, while a file that is no picture, too large
// or damaged is refused with a hint; a double click removes the picture under the mouse; the
// right press offers "诊断图片框右键" with "清空图片". The report form's "新建" and blank strip
// clear the pictures through it.
class ReportCanvasBinding : public QObject
{
    Q_OBJECT
public:
    ReportCanvasBinding(ReportPictures& pictures, HintLine* hintLine, ReportCanvasWidget* canvas,
                        ReportForm* form, QObject* parent = nullptr);

    QMenu* menu() const { return m_menu; }

private:
    void addFiles(const QStringList& paths, int x, bool countsAsEdit);

    ReportPictures& m_pictures;
    HintLine* m_hintLine;
    ReportCanvasWidget* m_canvas;
    ReportForm* m_form;
    QMenu* m_menu = nullptr;
};

} // namespace tavrik
