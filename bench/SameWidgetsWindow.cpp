// The fair yardstick for the window's start-up: the investigator's window as
// a Qt programmer would write it with no layer of its own, the same widgets
// at the same places with the same texts, fonts and style: the menu bar, two
// line edits, a label, a list in two columns and two buttons. No icon, no
// dialogs made in advance, nothing behind the widgets.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyleFactory>
#include <QVBoxLayout>
#include <QWidget>

namespace {

QFont PixelFont(const char* family) {
    QFont font(family);
    font.setPixelSize(11);
    return font;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    const QFont fixedPitch = PixelFont("Liberation Mono");

    QWidget window;
    window.setWindowTitle("Nelkor disk content-extractor");
    window.setFont(PixelFont("Liberation Sans"));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* menuBar = new QMenuBar(&window);
    menuBar->setFont(QApplication::font(menuBar));
    QMenu* file = menuBar->addMenu("&File");
    file->addAction("&Open Nelkor disk");
    file->addSeparator();
    file->addAction("&Exit");
    menuBar->addMenu("&Help")->addAction("&About");
    layout->setMenuBar(menuBar);

    auto* client = new QWidget(&window);
    client->setFixedSize(353, 317);
    layout->addWidget(client);

    auto* title = new QLineEdit(client);
    title->setGeometry(8, 8, 177, 21);
    title->setReadOnly(true);
    auto* format = new QLabel(client);
    format->setGeometry(192, 8, 3, 13);
    auto* list = new QListWidget(client);
    list->setGeometry(24, 32, 233, 249);
    list->setFont(fixedPitch);
    list->setFlow(QListView::TopToBottom);
    list->setWrapping(true);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* up = new QPushButton("&Up a directory", client);
    up->setGeometry(272, 72, 75, 25);
    up->setEnabled(false);
    auto* save = new QPushButton("&Save to Win", client);
    save->setGeometry(272, 120, 75, 25);
    save->setEnabled(false);
    auto* details = new QLineEdit(client);
    details->setGeometry(8, 288, 337, 22);
    details->setFont(fixedPitch);

    window.move(292, 156);
    window.show();
    return QApplication::exec();
}
