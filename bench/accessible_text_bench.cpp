// What a screen reader asks of a long box each time its caret moves or its
// text changes: the caret's offset, the character count, and the line and
// the word at the caret, through the box's accessible text interface. The
// box holds the 16 MiB message's Base64 (txtCiphertext after Encrypt, one
// line cut into pieces) or the decrypted message (txtDecrypted, lines of 76
// grouped into paragraphs); the caret stands at the start, the middle or the
// end. queries_ms is one round of those four questions.
#include <benchmark/benchmark.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <string>

#include "message_text.h"
#include "ui/box_text.h"
#include "ui/frm_vantrel.h"

namespace vantrel::bench {
namespace {

enum class Caret { Start, Middle, End };

// The window after an Encrypt and a Decrypt of a 16 MiB message.
frmVantrel& WindowWithLongTexts() {
    static frmVantrel* window = [] {
        auto* shown = new frmVantrel;
        shown->findChild<QPlainTextEdit*>("txtPlaintext")
            ->setPlainText(box_text::ToBoxText(MakeMessageText(16 << 20)));
        shown->findChild<QLineEdit*>("txtPassword")->setText(QStringLiteral("correct horse battery"));
        shown->show();
        if (!QTest::qWaitForWindowExposed(shown)) qFatal("the window was not shown");
        for (const char* button : {"cmdEncrypt", "cmdDecrypt"})
            QTest::mouseClick(shown->findChild<QWidget*>(button), Qt::LeftButton);
        return shown;
    }();
    return *window;
}

void ScreenReaderQueries(benchmark::State& state, const char* boxName, Caret caret) {
    auto* box = WindowWithLongTexts().findChild<QPlainTextEdit*>(boxName);
    QTextCursor cursor(box->document());
    const int last = box->document()->characterCount() - 1;
    cursor.setPosition(caret == Caret::Start ? 0 : caret == Caret::Middle ? last / 2 : last);
    box->setTextCursor(cursor);
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(box)->textInterface();
    double total = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const int offset = text->cursorPosition();
        benchmark::DoNotOptimize(text->characterCount());
        int start = 0, end = 0;
        benchmark::DoNotOptimize(text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end).size());
        benchmark::DoNotOptimize(text->textAtOffset(offset, QAccessible::WordBoundary, &start, &end).size());
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1e3);
        total += ms;
    }
    state.counters["queries_ms"] = total / static_cast<double>(state.iterations());
    state.counters["paragraphs"] = box->document()->blockCount();
}

BENCHMARK_CAPTURE(ScreenReaderQueries, txtCiphertext_start, "txtCiphertext", Caret::Start)
    ->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScreenReaderQueries, txtCiphertext_middle, "txtCiphertext", Caret::Middle)
    ->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScreenReaderQueries, txtCiphertext_end, "txtCiphertext", Caret::End)
    ->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScreenReaderQueries, txtDecrypted_end, "txtDecrypted", Caret::End)
    ->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantrel::bench

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
