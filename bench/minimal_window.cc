// The least Qt Widgets window with the same three controls as Glyphcast's, as the floor for
// its start-up time.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("minimal");
  (new QLabel("Input-File:", &window))->setGeometry(8, 8, 65, 17);
  (new QLineEdit("Glyphcast.txt", &window))->setGeometry(72, 8, 241, 19);
  (new QPushButton("Convert", &window))->setGeometry(328, 8, 81, 25);
  window.resize(426, 41);
  window.show();
  return app.exec();
}
