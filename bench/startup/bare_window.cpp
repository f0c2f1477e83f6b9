// The yardstick of bench_startup: a bare Qt window that draws one line of Chinese text and
// prints the same line as the workstation when it is first painted, then closes.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class BareWindow : public QWidget
{
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("超声工作站：请登录"));
        if (m_shown)
            return;
        m_shown = true;
        std::fputs("tavrik: main window shown\n", stdout);
        std::fflush(stdout);
        QTimer::singleShot(0, this, &QWidget::close);
    }

private:
    bool m_shown = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BareWindow window;
    window.resize(800, 600);
    window.show();
    return app.exec();
}
