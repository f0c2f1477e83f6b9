#include "ui/records/DeletionProgressWindow.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace tavrik {

DeletionProgressWindow::DeletionProgressWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_bar(new QProgressBar(this))
{
    setWindowTitle(QStringLiteral("提示"));
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("正在删除记录，请稍候……"), this));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setMinimumWidth(300);
    layout->addWidget(m_bar);
}

void DeletionProgressWindow::open()
{
    show();
    // The deletion has not begun: the window may be drawn (and anything else waiting run) now.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void DeletionProgressWindow::setPercent(int percent)
{
    m_bar->setValue(percent);
    m_bar->repaint();
}

} // namespace tavrik
