#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

namespace tavrik {

// A small modal list for "视频设备" and "视频格式": the entries, the current one selected, and
// "确定" / "取消". It opens without a nested event loop; accepted() tells the chosen row.
class VideoChoiceDialog : public QDialog
{
    Q_OBJECT
public:
    VideoChoiceDialog(const QString& title, const QString& emptyText, const QStringList& entries, int current,
                      QWidget* parent);

    QListWidget* list() const { return m_list; }
    QPushButton* okButton() const { return m_ok; }
    int chosenRow() const;

private:
    QListWidget* m_list;
    QPushButton* m_ok;
};

} // namespace tavrik
