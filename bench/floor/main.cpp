// The start-up benchmark's floor: plain Qt widgets laid out like the timetable window (five
// columns of a heading and eight line edits in a 721×258 window), with no skin, resources,
// translations or timetable file. What the real program costs beyond this is its own.

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("floor"));
    window.setFixedSize(721, 258);
    static const char16_t* const days[] = {u"Hétfő", u"Kedd", u"Szerda", u"Csütörtök", u"Péntek"};
    for (int day = 0; day < 5; ++day) {
        auto* column = new QFrame(&window);
        column->setFrameShape(QFrame::StyledPanel);
        column->setGeometry(4 + 144 * day, 34, 137, 217);
        auto* heading = new QLabel(QString::fromUtf16(days[day]), column);
        heading->setGeometry(8, 6, 121, 13);
        for (int lesson = 0; lesson < 8; ++lesson) {
            auto* cell = new QLineEdit(column);
            cell->setGeometry(8, 24 + 24 * lesson, 121, 24);
            cell->setReadOnly(true);
        }
    }
    window.show();
    return QApplication::exec();
}
