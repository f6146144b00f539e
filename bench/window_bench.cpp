// A press in the real window, on the offscreen platform: from the click to the
// output boxes holding their texts and painted, split into
//   engine_ms  - EncryptMessage or DecryptMessage alone, on the same texts,
//   glue_ms    - the window's conversions around it, as the press makes them:
//                reading the boxes, UTF-16 to UTF-8 and back, the line
//                breaks, wiping the program's copies,
//   widgets_ms - the rest: setPlainText, layout and first paint;
// glue_share is glue / press. The reported time is the press.
// CiphertextBox/* times the Base64 text alone in the window's txtCiphertext;
// RoundTrip/* takes a 64 MiB message through both presses and back.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextOption>
#include <string>

#include "engine/message_cipher.h"
#include "engine/wipe.h"
#include "message_text.h"
#include "ui/box_text.h"
#include "ui/frm_vantrel.h"

namespace vantrel::bench {
namespace {

const std::string kPassword = "correct horse battery";

double MillisecondsOf(auto job) {
    QElapsedTimer timer;
    timer.start();
    job();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Counts the paints of a widget, to tell that a press was drawn.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// The window with a message, the password and PBKDF2 in place, shown.
class Window {
public:
    explicit Window(const std::string& message) {
        FindBox("txtPlaintext")->setPlainText(basBoxText::ToBoxText(message));
        FindLine("txtPassword")->setText(QString::fromStdString(kPassword));
        window_.findChild<QRadioButton*>("optKDF2")->setChecked(true);
        window_.show();
        if (!QTest::qWaitForWindowExposed(&window_)) qFatal("the window was not shown");
    }
    QPlainTextEdit* FindBox(const char* name) { return window_.findChild<QPlainTextEdit*>(name); }
    QLineEdit* FindLine(const char* name) { return window_.findChild<QLineEdit*>(name); }
    // Presses the button and lets the window paint what it wrote.
    double Press(const char* button) {
        return MillisecondsOf([&] {
            QTest::mouseClick(window_.findChild<QWidget*>(button), Qt::LeftButton);
            QCoreApplication::processEvents();
        });
    }

private:
    frmVantrel window_;
};

// What the press does to a box's text before the engine sees it.
std::string ReadEngineText(QPlainTextEdit* box) {
    QString text = box->document()->toRawText();
    std::string engineText = basBoxText::ToEngineText(text);
    basBoxText::WipeText(text);
    return engineText;
}

// And to an engine text before the box gets it.
void WriteEngineText(std::string& engineText) {
    QString boxText = basBoxText::ToBoxText(engineText);
    benchmark::DoNotOptimize(boxText.data());
    basBoxText::WipeText(boxText);
    basWipe::WipeString(engineText);
}

// Presses the button that takes the input box to the output box, then times
// the engine's part and the glue's on the same texts; runEngine(text,
// password) gives the text that goes to the output box.
template <typename RunEngine>
void MeasurePress(benchmark::State& state, Window& window, const char* button, const char* input,
                  const char* output, RunEngine runEngine) {
    PaintCounter painted(window.FindBox(output)->viewport());
    double press = 0, engine = 0, glue = 0;
    for (auto _ : state) {
        const int paintsBefore = painted.paints;
        const double once = window.Press(button);
        if (painted.paints == paintsBefore) state.SkipWithError("the press was not painted");
        press += once;
        state.SetIterationTime(once / 1e3);

        std::string text, password, shown;
        glue += MillisecondsOf([&] {
            text = ReadEngineText(window.FindBox(input));
            password = basBoxText::ToEngineText(window.FindLine("txtPassword")->text());
        });
        engine += MillisecondsOf([&] { shown = runEngine(text, password); });
        glue += MillisecondsOf([&] {
            basWipe::WipeString(text);
            basWipe::WipeString(password);
            WriteEngineText(shown);
        });
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = engine / n;
    state.counters["glue_ms"] = glue / n;
    state.counters["widgets_ms"] = (press - engine - glue) / n;
    state.counters["glue_share"] = glue / press;
}

void EncryptPress(benchmark::State& state) {
    Window window(MakeMessageText(static_cast<std::size_t>(state.range(0))));
    MeasurePress(state, window, "cmdEncrypt", "txtPlaintext", "txtCiphertext",
                 [](const std::string& text, const std::string& password) {
                     return EncryptMessage(text, password, KeyDerivationMethod::PBKDF2).messageBase64;
                 });
}

void DecryptPress(benchmark::State& state) {
    Window window(MakeMessageText(static_cast<std::size_t>(state.range(0))));
    window.Press("cmdEncrypt");
    MeasurePress(state, window, "cmdDecrypt", "txtCiphertext", "txtDecrypted",
                 [](const std::string& text, const std::string& password) {
                     return DecryptMessage(text, password, KeyDerivationMethod::PBKDF2).plaintext;
                 });
    if (window.FindBox("txtDecrypted")->toPlainText() != window.FindBox("txtPlaintext")->toPlainText())
        state.SkipWithError("Decrypt did not give the message back");
}

// Encrypt, then Decrypt gives the message back, whether or not the box can
// draw a line of that length.
void RoundTrip(benchmark::State& state) {
    const std::string message = MakeMessageText(static_cast<std::size_t>(state.range(0)));
    Window window(message);
    for (auto _ : state) {
        const double encrypt = window.Press("cmdEncrypt");
        const double decrypt = window.Press("cmdDecrypt");
        state.SetIterationTime((encrypt + decrypt) / 1e3);
        state.counters["encrypt_ms"] = encrypt;
        state.counters["decrypt_ms"] = decrypt;
        state.counters["ciphertext_chars"] = static_cast<double>(window.FindBox("txtCiphertext")->document()->characterCount() - 1);
        if (window.FindBox("txtDecrypted")->toPlainText() != window.FindBox("txtPlaintext")->toPlainText())
            state.SkipWithError("the round trip did not give the message back");
    }
}

// The Base64 of a message in the window's txtCiphertext: as the window sets
// the box up; with Qt's defaults for wrapping and shaping instead; and, for
// comparison only, hard-wrapped in 76-character lines.
enum class CiphertextSetup { Window, QtDefaults, Lines76 };

void CiphertextBox(benchmark::State& state, CiphertextSetup setup) {
    const std::string message = MakeMessageText(static_cast<std::size_t>(state.range(0)));
    std::string text = EncryptMessage(message, kPassword, KeyDerivationMethod::Simple).messageBase64;
    if (setup == CiphertextSetup::Lines76)
        for (std::size_t at = 76; at < text.size(); at += 77) text.insert(at, 1, '\n');
    const QString boxText = QString::fromStdString(text);
    frmVantrel window;
    QPlainTextEdit* box = window.findChild<QPlainTextEdit*>("txtCiphertext");
    if (setup == CiphertextSetup::QtDefaults) {
        box->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        QFont font = box->font();
        font.setStyleStrategy(QFont::PreferDefault);
        box->setFont(font);
    }
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) qFatal("the window was not shown");
    for (auto _ : state) {
        box->clear();
        const double set = MillisecondsOf([&] { box->setPlainText(boxText); });
        const double paint = MillisecondsOf([&] { box->viewport()->repaint(); });
        state.SetIterationTime((set + paint) / 1e3);
        state.counters["set_ms"] = set;
        state.counters["paint_ms"] = paint;
    }
    state.counters["chars"] = static_cast<double>(boxText.size());
}

constexpr std::int64_t kMiB = 1 << 20;

BENCHMARK(EncryptPress)->Arg(kMiB)->Arg(16 * kMiB)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DecryptPress)->Arg(kMiB)->Arg(16 * kMiB)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CiphertextBox, Window, CiphertextSetup::Window)
    ->Arg(kMiB)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CiphertextBox, QtDefaults, CiphertextSetup::QtDefaults)
    ->Arg(kMiB)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CiphertextBox, Lines76, CiphertextSetup::Lines76)
    ->Arg(kMiB)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RoundTrip)->Arg(64 * kMiB)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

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
