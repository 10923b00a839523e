// A whole new game in the main window: the level button's command picks a bank line,
// parses it and shuffles it 200 times, loads the board, and the window is repainted at
// once. One frame is 16 ms; this should stay far below it.
//
// Runs on Qt's offscreen platform unless the environment names another. The game's
// data folder is made in a scratch folder, and no dialog ever opens: new games ask
// nothing.
#include "Desktop.h"
#include "PointerTracker.h"
#include "WindowSet.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>

namespace {

// The new-game command needs no dialog; any call here means the benchmark measures
// something else than a new game.
class NoDesktop : public Desktop {
public:
    ConfirmResult confirm(const QString&) override { std::abort(); }
    void notice(const QString&) override { std::abort(); }
    void errorBox(const QString&) override { std::abort(); }
    std::optional<QString> openFileName(const FileDialogRequest&) override { std::abort(); }
    std::optional<QString> saveFileName(const FileDialogRequest&) override { std::abort(); }
    void openUrl(const QString&) override { std::abort(); }
    QByteArray dataHome() override { return QFile::encodeName(home_.path()); }

private:
    QTemporaryDir home_;
};

void BM_NewGameInWindow(benchmark::State& state) {
    NoDesktop desktop;
    WindowSet windows(desktop);
    TForm1& form = *windows.Form1;
    form.show();
    QApplication::processEvents();
    QToolButton* const buttons[] = {form.bteasy, form.btnormal, form.bthard};
    QToolButton* const button = buttons[state.range(0)];
    for (auto _ : state) {
        form.bteasyClick(button);
        form.repaint();
        benchmark::DoNotOptimize(form.stdsudoku1->cells[5][5]->value());
    }
    state.SetLabel(button->toolTip().toStdString());
}
BENCHMARK(BM_NewGameInWindow)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    PointerTracker pointerTracker; // as the game has one
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
