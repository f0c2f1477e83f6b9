#pragma once

#include "app/LayoutKind.h"

#include <QGroupBox>
#include <QPointer>
#include <array>

class QMenu;
class QPushButton;

namespace tavrik {

class HintLine;
class PictureList;
class PictureListView;
class PictureViewer;
class Prompts;

// "图片列表": the thumbnails of the grabbed pictures with their context menu "图片列表右键", the two
// clear buttons and "移至患者文件夹", the patient-folder window and the picture viewer. It shows
// the PictureList model and sends the user's commands to it.
class PicturePanel : public QGroupBox
{
    Q_OBJECT
public:
    enum Button
    {
        ClearKeepFilesButton = 0, // "清空不删除图片"
        ClearDeleteFilesButton,   // "清空且删除图片"
        MoveButton                // "移至患者文件夹"
    };

    PicturePanel(PictureList& list, Prompts& prompts, HintLine* hintLine, LayoutKind layout, QWidget* parent);

    PictureListView* view() const { return m_view; }
    QPushButton* button(Button which) const { return m_buttons[which]; }
    QMenu* menu() const { return m_menu; }
    // The open viewer, or null.
    PictureViewer* viewer() const;

    // Opens the viewer on entry index (again in the open viewer, when there is one).
    void viewPicture(int index);
    // Asks for the patient name and moves entries first to last into the patient's folder.
    void moveToPatientFolder(int first, int last);

private:
    void createMenu();
    void connectControls();
    void rebuild();
    void appendItem(int index);
    void popupMenu(QPoint position);

    PictureList& m_list;
    Prompts& m_prompts;
    HintLine* m_hintLine;
    PictureListView* m_view = nullptr;
    std::array<QPushButton*, 3> m_buttons{};
    QMenu* m_menu = nullptr;
    QPointer<PictureViewer> m_viewer;
};

} // namespace tavrik
