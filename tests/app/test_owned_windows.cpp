// The solution window and the real boxes and file dialogs belong to the main window:
// each is transient for it and still centred on the screen, and once it closes the main
// window has the keyboard again, so a typed digit goes into the ring's cell wherever
// the pointer is.
#include "GameDesktop.h"
#include "GameFixture.h"
#include "ModalSafetyNet.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <stdexcept>

namespace {

// The real desktop, with its data home in a temporary folder.
class TestQtDesktop : public GameDesktop {
public:
    QTemporaryDir home;
    QByteArray dataHome() override { return QFile::encodeName(home.path()); }
};

// What a modal window looked like while it was up.
struct SeenModal {
    QString title;
    QWindow* transientParent = nullptr;
    bool centred = false;
};

} // namespace

class OwnedWindows : public GameFixture {
protected:
    TestQtDesktop realDesktop;

    void SetUp() override {
        showWindows(realDesktop);
        realDesktop.setOwnerWindow(form);
    }

    // Runs `command`, answering every modal window it opens as the player would: Yes in
    // a question, OK in a box, Cancel in a file dialog, Close in the solution window.
    std::vector<SeenModal> answeringModals(const std::function<void()>& command) {
        std::vector<SeenModal> seen;
        const ModalSafetyNet net;
        QTimer answerer;
        answerer.setInterval(10);
        QObject::connect(&answerer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || !modal->isVisible())
                return;
            const QPoint screenCentre = modal->screen()->availableGeometry().center();
            // Within the frame's width: the solution window is centred before it is
            // first shown, when its frame is not known yet.
            seen.push_back(
                {modal->windowTitle(), modal->windowHandle()->transientParent(),
                 (modal->frameGeometry().center() - screenCentre).manhattanLength() <= 4});
            if (modal == windows->frmda.get())
                windows->frmda->BitBtn1->click();
            else if (auto* dialog = qobject_cast<QFileDialog*>(modal))
                dialog->reject();
            else if (auto* box = qobject_cast<QMessageBox*>(modal))
                box->buttons().constFirst()->click(); // "&Yes" (added first) or "OK"
        });
        answerer.start();
        command();
        return seen;
    }
};

TEST_F(OwnedWindows, TheKeyboardComesBackToTheGameWhenOneCloses) {
    startKnownGame();
    const struct {
        const char* what;
        std::function<void()> command;
        QStringList titles; // of the modal windows, in order
    } cases[] = {
        {"Show Solution", [&] { form->ToolButton6->click(); }, {"Confirm", "Solution"}},
        {"notice box",
         [&] {
             cell(1, 1)->setValue(knownSolution(1, 1)); // no wrong digit: "Sudoku is OK so far.."
             form->ToolButton4->click();
         },
         {"Velmor 1.0"}},
        {"error box",
         [&] { form->runCommand([] { throw std::runtime_error("Stream write error"); }); },
         {"Velmor 1.0"}},
        {"open dialog", [&] { form->ToolButton1->click(); }, {""}},
        {"save dialog", [&] { form->ToolButton2->click(); }, {""}},
    };
    char digit = '1';
    press(cell(1, 1));
    ASSERT_TRUE(form->ringOpen());
    moveTo(form->ToolBar1, QPoint(480, 30)); // the pointer away from the board
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<SeenModal> seen = answeringModals(c.command);
        QCoreApplication::processEvents();
        ASSERT_EQ(seen.size(), static_cast<size_t>(c.titles.size()));
        for (size_t i = 0; i < seen.size(); ++i) {
            if (!c.titles[i].isEmpty()) {
                EXPECT_EQ(seen[i].title, c.titles[i]);
            }
            EXPECT_EQ(seen[i].transientParent, window()) << seen[i].title.toStdString();
            EXPECT_TRUE(seen[i].centred) << seen[i].title.toStdString();
        }

        EXPECT_EQ(QApplication::activeWindow(), form);
        ASSERT_EQ(QGuiApplication::focusWindow(), window());
        ASSERT_TRUE(form->ringOpen());
        digit = digit == '9' ? '1' : static_cast<char>(digit + 1);
        QTest::keyClick(QGuiApplication::focusWindow(), digit);
        settle();
        EXPECT_EQ(cell(1, 1)->Caption(), QString(QLatin1Char(digit)));
    }
}
