// A press in the real window, on the offscreen platform: from the click to the
// output boxes holding their texts and painted, split into
//   engine_ms  - EncryptMessage or DecryptMessage alone, on the same texts,
//   glue_ms    - the window's own steps around it (ui/box_io.h): reading the
//                boxes into UTF-8, the line breaks, cutting a long result
//                (or converting a short one), wiping the program's copies,
//   widgets_ms - the rest: setting the text (a long one converted to UTF-16
//                paragraph by paragraph as it goes in), layout and first paint;
// glue_share is glue / press. The reported time is the press.
//
// Bare, the yardstick of every window job: plain Qt setting the same message
// text (in "\n" lines) into a QPlainTextEdit of the output box's size, shown,
// and painting it, timed in the same iterations; vs_bare = job / bare. Like
// the window's box, the bare one already holds that text from a round before
// the timing starts, and empties it first.
//
// peak_MiB is the process's peak resident memory during the press (Linux's
// peak resident set, reset just before it), peak_growth_MiB how far that
// rose above what it held before the press; first_growth_MiB is that rise
// for the first press, into an empty box. first_vs_bare is that first press
// beside the bare box's first setting, into a new box (first_bare_ms).
// CopyOut/* copies txtCiphertext's Base64 to the clipboard and reads it back.
// PasteCiphertext/* pastes the Base64 of a message into txtCiphertext, with
// and without a line break at its end, then decrypts it and pages, selects
// and copies in it; PastePlaintext/* pastes one long line, or the same text
// in 76-column lines, into txtPlaintext, types into its middle and encrypts.
// *PressAfterPause/* times each press, and each bare setting, after the event
// loop ran idle for 3 s, as a user pauses between presses.
// IdleCaret/* lets the window's event loop run with the caret blinking in a
// box that holds the message's text, and reports the longest time the loop
// was busy (longest_stall_ms), beside the same for an empty bare box
// (bare_stall_ms).
// CiphertextBox/* times the Base64 text alone in the window's txtCiphertext;
// RoundTrip/* takes a 64 MiB message through both presses and back.
// Every counter is the mean over the iterations.
#include <benchmark/benchmark.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFont>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <QTimer>
#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/message_cipher.h"
#include "message_text.h"
#include "ui/box_io.h"
#include "ui/box_text.h"
#include "ui/frm_vantrel.h"
#include "ui/long_text_box.h"

namespace vantrel::bench {
namespace {

const std::string kPassword = "correct horse battery";

double MillisecondsOf(auto job) {
    QElapsedTimer timer;
    timer.start();
    job();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

void ShowAndWait(QWidget& widget) {
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget)) qFatal("the window was not shown");
}

// Runs the event loop for that long, as the program idles between presses.
void RunEventLoopFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// A figure of /proc/self/status in bytes, as "VmRSS" or "VmHWM" (the peak).
double ResidentBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) * 1024;
    return 0;
}

// Starts the peak resident set afresh from the present one.
void ResetResidentPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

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
        FindBox("txtPlaintext")->setPlainText(box_text::ToBoxText(message));
        FindLine("txtPassword")->setText(QString::fromStdString(kPassword));
        window_.findChild<QRadioButton*>("optKDF2")->setChecked(true);
        ShowAndWait(window_);
    }
    QPlainTextEdit* FindBox(const char* name) { return window_.findChild<QPlainTextEdit*>(name); }
    LongTextBox* FindLongBox(const char* name) { return window_.findChild<LongTextBox*>(name); }
    QLineEdit* FindLine(const char* name) { return window_.findChild<QLineEdit*>(name); }
    QWidget& Widget() { return window_; }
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

// Plain Qt with the message's text, in a box of the given one's size.
class Bare {
public:
    Bare(const std::string& message, const QWidget& sizedLike) : text_(box_text::ToBoxText(message)) {
        box_.resize(sizedLike.size());
        ShowAndWait(box_);
        firstMs = Set();
    }
    double firstMs = 0;  // the first setting, into the new box
    double Set() {
        return MillisecondsOf([&] {
            box_.clear();
            box_.setPlainText(text_);
            QCoreApplication::processEvents();
        });
    }

private:
    QString text_;
    QPlainTextEdit box_;
};

// Sums of a benchmark's timings, reported as means per iteration.
class Means {
public:
    explicit Means(benchmark::State& state) : state_(state) {}
    void Add(const char* name, double value) { sums_[name] += value; }
    ~Means() {
        const double n = static_cast<double>(std::max<benchmark::IterationCount>(state_.iterations(), 1));
        for (const auto& [name, sum] : sums_) state_.counters[name] = sum / n;
    }

private:
    benchmark::State& state_;
    std::map<std::string, double> sums_;
};

// Pastes text into a box as Ctrl+V does, and lets the window paint it.
double PasteInto(QPlainTextEdit& box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    box.setFocus();
    return MillisecondsOf([&] {
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
    });
}

// A key pressed in a box, and the box painted after it.
double KeyInto(QWidget& box, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return MillisecondsOf([&] {
        QTest::keyClick(&box, key, modifiers);
        QCoreApplication::processEvents();
    });
}

// Presses the button that takes the input box to the output box, then times
// the engine's part and the glue's on the same texts; runEngine(text,
// password) gives the text that goes to the output box.
template <typename InputBox, typename RunEngine>
void MeasurePress(benchmark::State& state, const std::string& message, Window& window, const char* button,
                  InputBox* input, const char* output, int pauseMs, RunEngine runEngine) {
    QPlainTextEdit* const outputBox = window.FindBox(output);
    Bare bare(message, *outputBox);
    // The output box holds the text before the timing, as the bare one does.
    ResetResidentPeak();
    const double residentBeforeFirst = ResidentBytes("VmRSS");
    const double first = window.Press(button);
    state.counters["first_growth_MiB"] = (ResidentBytes("VmHWM") - residentBeforeFirst) / (1 << 20);
    state.counters["first_bare_ms"] = bare.firstMs;
    state.counters["first_vs_bare"] = first / bare.firstMs;
    PaintCounter painted(outputBox->viewport());
    double press = 0, bareTotal = 0, engine = 0, glue = 0, peak = 0, peakGrowth = 0;
    for (auto _ : state) {
        const int paintsBefore = painted.paints;
        if (pauseMs > 0) RunEventLoopFor(pauseMs);
        ResetResidentPeak();
        const double residentBefore = ResidentBytes("VmRSS");
        const double once = window.Press(button);
        peak += ResidentBytes("VmHWM");
        peakGrowth += ResidentBytes("VmHWM") - residentBefore;
        if (painted.paints == paintsBefore) state.SkipWithError("the press was not painted");
        press += once;
        state.SetIterationTime(once / 1e3);
        if (pauseMs > 0) RunEventLoopFor(pauseMs);
        bareTotal += bare.Set();

        SecretString text, password;
        decltype(runEngine(text, password)) shown;
        // Released, and so wiped, where the press lets its copies go.
        const auto release = [](auto& copy) { std::remove_reference_t<decltype(copy)>().swap(copy); };
        glue += MillisecondsOf([&] {
            text = box_io::ReadEngineText(*input);
            password = box_io::ReadEngineText(*window.FindLine("txtPassword"));
        });
        engine += MillisecondsOf([&] { shown = runEngine(text, password); });
        glue += MillisecondsOf([&] {
            release(text);
            release(password);
            BoxPieces pieces = box_io::ToBoxPieces(shown);
            benchmark::DoNotOptimize(pieces.ends.data());
            long_text::WipeText(pieces.text);
            release(shown);
        });
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = engine / n;
    state.counters["glue_ms"] = glue / n;
    state.counters["widgets_ms"] = (press - engine - glue) / n;
    state.counters["glue_share"] = glue / press;
    state.counters["bare_ms"] = bareTotal / n;
    state.counters["vs_bare"] = press / bareTotal;
    state.counters["peak_MiB"] = peak / n / (1 << 20);
    state.counters["peak_growth_MiB"] = peakGrowth / n / (1 << 20);
}

// A pause long enough for the host to take freed memory back: the next
// press then pays for fresh pages.
constexpr int kPauseMs = 3000;

// The message is pasted in, as a user puts a long one there.
void MeasureEncryptPress(benchmark::State& state, int pauseMs) {
    const std::string message = MakeMessageText(static_cast<std::size_t>(state.range(0)));
    Window window("");
    LongTextBox* const plaintext = window.FindLongBox("txtPlaintext");
    PasteInto(*plaintext, box_text::ToBoxText(message));
    MeasurePress(state, message, window, "cmdEncrypt", plaintext, "txtCiphertext", pauseMs,
                 [](std::string_view text, std::string_view password) {
                     return EncryptMessage(text, password, KeyDerivationMethod::PBKDF2).messageBase64;
                 });
}

void MeasureDecryptPress(benchmark::State& state, int pauseMs) {
    const std::string message = MakeMessageText(static_cast<std::size_t>(state.range(0)));
    Window window(message);
    window.Press("cmdEncrypt");
    MeasurePress(state, message, window, "cmdDecrypt", window.FindLongBox("txtCiphertext"), "txtDecrypted", pauseMs,
                 [](std::string_view text, std::string_view password) {
                     return DecryptMessage(text, password, KeyDerivationMethod::PBKDF2).plaintext;
                 });
    if (window.FindBox("txtDecrypted")->toPlainText() != window.FindBox("txtPlaintext")->toPlainText())
        state.SkipWithError("Decrypt did not give the message back");
}

void EncryptPress(benchmark::State& state) { MeasureEncryptPress(state, 0); }
void DecryptPress(benchmark::State& state) { MeasureDecryptPress(state, 0); }
// Each press, and each bare setting, after the event loop ran idle for kPauseMs.
void EncryptPressAfterPause(benchmark::State& state) { MeasureEncryptPress(state, kPauseMs); }
void DecryptPressAfterPause(benchmark::State& state) { MeasureDecryptPress(state, kPauseMs); }

// Select all in txtCiphertext, copy, and read the clipboard as a paste would.
void CopyOut(benchmark::State& state) {
    const std::string message = MakeMessageText(static_cast<std::size_t>(state.range(0)));
    Window window(message);
    window.Press("cmdEncrypt");
    LongTextBox* const box = window.FindLongBox("txtCiphertext");
    const QString expected = box->JoinedRawText();
    Bare bare(message, *box);
    Means means(state);
    double copy = 0, bareTotal = 0;
    for (auto _ : state) {
        QGuiApplication::clipboard()->clear();
        QString copied;
        const double once = MillisecondsOf([&] {
            box->selectAll();
            box->copy();
            copied = QGuiApplication::clipboard()->text();
        });
        if (copied != expected) state.SkipWithError("the copy is not the Base64 text");
        copy += once;
        state.SetIterationTime(once / 1e3);
        const double bareOnce = bare.Set();
        bareTotal += bareOnce;
        means.Add("copy_ms", once);
        means.Add("bare_ms", bareOnce);
    }
    state.counters["vs_bare"] = copy / bareTotal;
}

// The Base64 of a message pasted into txtCiphertext as openssl or a file
// gives it, with its trailing line break, or without one; then the jobs a
// user does with it.
void PasteCiphertext(benchmark::State& state, bool trailingBreak) {
    const std::string message = MakeMessageText(static_cast<std::size_t>(state.range(0)));
    QString pasted = QString::fromStdString(EncryptMessage(message, kPassword, KeyDerivationMethod::PBKDF2).messageBase64);
    if (trailingBreak) pasted += u'\n';
    Window window("");
    LongTextBox* const box = window.FindLongBox("txtCiphertext");
    Means means(state);
    for (auto _ : state) {
        box->clear();
        QCoreApplication::processEvents();
        double total = 0;
        const auto add = [&](const char* name, double ms) {
            means.Add(name, ms);
            total += ms;
        };
        add("paste_ms", PasteInto(*box, pasted));
        add("decrypt_ms", window.Press("cmdDecrypt"));
        add("page_up_ms", KeyInto(*box, Qt::Key_PageUp));
        add("page_down_ms", KeyInto(*box, Qt::Key_PageDown));
        add("select_all_ms", KeyInto(*box, Qt::Key_A, Qt::ControlModifier));
        QGuiApplication::clipboard()->clear();
        add("copy_ms", MillisecondsOf([&] {
                QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
                benchmark::DoNotOptimize(QGuiApplication::clipboard()->text().size());
            }));
        state.SetIterationTime(total / 1e3);
        if (window.FindBox("txtDecrypted")->toPlainText() != box_text::ToBoxText(message))
            state.SkipWithError("Decrypt did not give the message back");
    }
}

// Text like a Base64 blob or minified JSON: in one line, or the same
// characters in 76-column lines.
QString BlobText(qsizetype length, bool oneLine) {
    static const QString kAlphabet =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
    QString text;
    text.reserve(length + length / 76);
    for (qsizetype i = 0; i < length; ++i) {
        if (!oneLine && i > 0 && i % 76 == 0) text += u'\n';
        text += kAlphabet[(i * 7 + i / 64) % kAlphabet.size()];
    }
    return text;
}

// A long message pasted into txtPlaintext, a character typed into its
// middle, and an Encrypt press.
void PastePlaintext(benchmark::State& state, bool oneLine) {
    const QString pasted = BlobText(state.range(0), oneLine);
    Window window("");
    QPlainTextEdit* const box = window.FindBox("txtPlaintext");
    Means means(state);
    for (auto _ : state) {
        box->clear();
        QCoreApplication::processEvents();
        double total = 0;
        const auto add = [&](const char* name, double ms) {
            means.Add(name, ms);
            total += ms;
        };
        add("paste_ms", PasteInto(*box, pasted));
        QTextCursor middle = box->textCursor();
        middle.setPosition(box->document()->characterCount() / 2);
        box->setTextCursor(middle);
        QCoreApplication::processEvents();
        add("keystroke_ms", KeyInto(*box, Qt::Key_X));
        add("encrypt_ms", window.Press("cmdEncrypt"));
        state.SetIterationTime(total / 1e3);
    }
}

// The longest time the event loop was busy while it ran for a few caret
// blinks: a timer that wants to run every millisecond measures how long it
// had to wait.
double LongestStallMs() {
    const int blinks = 4;
    const int idleMs = blinks * std::max(QApplication::cursorFlashTime(), 200) / 2 + 100;
    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    clock.start();
    tick.start();
    RunEventLoopFor(idleMs);
    return static_cast<double>(longest) / 1e6;
}

// Makes the widget's window the active one, with the focus in the widget.
void FocusIn(QWidget& widget) {
    widget.window()->activateWindow();
    widget.setFocus();
    if (!QTest::qWaitForWindowActive(widget.window())) qFatal("the window did not become active");
}

// The window sits idle with the caret blinking in a box that holds the
// message's text, and, in turn, an empty bare QPlainTextEdit of the same size
// in a window of its own: what the event loop costs anyway.
void IdleCaret(benchmark::State& state, const char* boxName, bool accessibility) {
    const std::string message = MakeMessageText(static_cast<std::size_t>(state.range(0)));
    Window window(message);
    window.Press("cmdEncrypt");
    window.Press("cmdDecrypt");
    QAccessible::setActive(accessibility);
    QPlainTextEdit* const box = window.FindBox(boxName);
    QPlainTextEdit bare;
    bare.resize(box->size());
    ShowAndWait(bare);
    Means means(state);
    double stalls = 0, bareStalls = 0;
    for (auto _ : state) {
        FocusIn(*box);
        const double stall = LongestStallMs();
        FocusIn(bare);
        const double bareStall = LongestStallMs();
        state.SetIterationTime(stall / 1e3);
        means.Add("longest_stall_ms", stall);
        means.Add("bare_stall_ms", bareStall);
        stalls += stall;
        bareStalls += bareStall;
    }
    state.counters["vs_bare"] = stalls / bareStalls;
    QAccessible::setActive(false);
}

// Encrypt, then Decrypt gives the message back, whether or not the box can
// draw a line of that length.
void RoundTrip(benchmark::State& state) {
    const std::string message = MakeMessageText(static_cast<std::size_t>(state.range(0)));
    Window window(message);
    Means means(state);
    for (auto _ : state) {
        const double encrypt = window.Press("cmdEncrypt");
        const double decrypt = window.Press("cmdDecrypt");
        state.SetIterationTime((encrypt + decrypt) / 1e3);
        means.Add("encrypt_ms", encrypt);
        means.Add("decrypt_ms", decrypt);
        if (window.FindBox("txtDecrypted")->toPlainText() != window.FindBox("txtPlaintext")->toPlainText())
            state.SkipWithError("the round trip did not give the message back");
    }
    state.counters["ciphertext_chars"] = static_cast<double>(window.FindLongBox("txtCiphertext")->JoinedRawText().size());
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
    frmVantrel window;
    LongTextBox* box = window.findChild<LongTextBox*>("txtCiphertext");
    if (setup == CiphertextSetup::QtDefaults) {
        box->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        QFont font = box->font();
        font.setStyleStrategy(QFont::PreferDefault);
        box->setFont(font);
    }
    ShowAndWait(window);
    Means means(state);
    for (auto _ : state) {
        const double set = MillisecondsOf([&] {
            BoxPieces pieces = box_io::ToBoxPieces(text);
            if (!box_io::SetBoxText(*box, text, pieces)) state.SkipWithError("the box could not take the text");
        });
        const double paint = MillisecondsOf([&] { box->viewport()->repaint(); });
        state.SetIterationTime((set + paint) / 1e3);
        means.Add("set_ms", set);
        means.Add("paint_ms", paint);
    }
    state.counters["chars"] = static_cast<double>(text.size());
}

constexpr std::int64_t kMiB = 1 << 20;

BENCHMARK(EncryptPress)->Arg(kMiB)->Arg(16 * kMiB)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DecryptPress)->Arg(kMiB)->Arg(16 * kMiB)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(EncryptPressAfterPause)->Arg(16 * kMiB)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DecryptPressAfterPause)->Arg(16 * kMiB)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(CopyOut)->Arg(16 * kMiB)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PasteCiphertext, one_line, false)
    ->Arg(16 * kMiB)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PasteCiphertext, trailing_break, true)
    ->Arg(16 * kMiB)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PastePlaintext, lines_of_76, false)
    ->Arg(kMiB)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PastePlaintext, one_line, true)
    ->Arg(kMiB)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(IdleCaret, txtPlaintext, "txtPlaintext", false)
    ->Arg(16 * kMiB)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(IdleCaret, txtCiphertext, "txtCiphertext", false)
    ->Arg(16 * kMiB)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(IdleCaret, txtDecrypted, "txtDecrypted", false)
    ->Arg(16 * kMiB)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(IdleCaret, txtCiphertext_accessible, "txtCiphertext", true)
    ->Arg(16 * kMiB)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CiphertextBox, Window, CiphertextSetup::Window)
    ->Arg(kMiB)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CiphertextBox, QtDefaults, CiphertextSetup::QtDefaults)
    ->Arg(kMiB)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CiphertextBox, Lines76, CiphertextSetup::Lines76)
    ->Arg(kMiB)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RoundTrip)->Arg(64 * kMiB)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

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
