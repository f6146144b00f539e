#include "ui/frm_vantrel.h"

#include <QEvent>
#include <QFont>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextOption>
#include <new>
#include <string>
#include <utility>

#include "engine/message_cipher.h"
#include "ui/accessibility.h"
#include "ui/box_io.h"
#include "ui/box_text.h"
#include "ui/clipboard_marking.h"
#include "ui/explanations.h"
#include "ui/failure_text.h"
#include "ui/long_text_box.h"
#include "ui/memory_room.h"
#include "ui/option_group.h"
#include "ui/password_box.h"
#include "ui/primary_selection_guard.h"
#include "ui/title_bar.h"
#include "ui/undo_clearing.h"
#include "ui/window_layout.h"

namespace vantrel {
namespace {

// The window was laid out in twips; 15 of them make one device-independent
// pixel, which Qt scales on high-density screens.
QRect FromTwips(int left, int top, int width, int height) {
    constexpr int kTwipsPerPixel = 15;
    return {left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel, height / kTwipsPerPixel};
}

template <typename Control>
Control* Place(QWidget* parent, const char* name, QRect geometry) {
    auto* control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    return control;
}

template <typename Box = QPlainTextEdit>
Box* PlaceMultiLineBox(QWidget* parent, const char* name, QRect geometry) {
    auto* box = Place<Box>(parent, name, geometry);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setTabChangesFocus(true);
    return box;
}

// Read-only boxes still take the focus, and their text can be selected with
// the mouse or the keyboard and copied.
void MakeReadOnly(QPlainTextEdit* box) {
    box->setReadOnly(true);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

// A hexadecimal box: its tool tip is its text, whoever sets or clears it.
// Screen readers take a box's tool tip as its description where it has none:
// its explanation says what the box holds, never the value itself.
QLineEdit* PlaceHexBox(QWidget* parent, const char* name, QRect geometry) {
    auto* box = Place<QLineEdit>(parent, name, geometry);
    box->setReadOnly(true);
    QObject::connect(box, &QLineEdit::textChanged, box, &QWidget::setToolTip);
    return box;
}

// A label names the box it stands beside, for screen readers too.
QLabel* PlaceLabel(QWidget* parent, const char* name, const QString& caption, QRect geometry,
                   QWidget* box = nullptr) {
    auto* label = Place<QLabel>(parent, name, geometry);
    label->setTextFormat(Qt::PlainText);
    label->setText(caption);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (box != nullptr) {
        label->setBuddy(box);
        QString boxName = caption.simplified();
        // French puts a space before the colon.
        if (boxName.endsWith(u':')) boxName.chop(1);
        box->setAccessibleName(boxName.trimmed());
    }
    return label;
}

// A focused button takes Enter and Return as it takes Space. The window is no
// dialog, so neither button becomes its default: Enter in a box presses nothing.
QPushButton* PlaceButton(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    auto* button = Place<QPushButton>(parent, name, geometry);
    button->setText(caption);
    button->setAutoDefault(true);
    button->setDefault(false);
    return button;
}

QRadioButton* PlaceOption(QWidget* frame, const char* name, const QString& caption, QRect geometry) {
    auto* option = Place<QRadioButton>(frame, name, geometry);
    option->setText(caption);
    return option;
}

// The key and IV boxes take the window's (menu) background, whatever
// changes their colours and in whatever order: a new colour scheme reaches
// the window and the boxes, and a desktop's style may give a line box
// colours of its own whenever it polishes it, as on a live change of theme
// or font. Each box is set right again as its colours change.
class MenuBackground final : public QObject {
public:
    MenuBackground(QWidget& window, QList<QLineEdit*> boxes)
        : QObject(&window), window_(window), boxes_(std::move(boxes)) {
        window_.installEventFilter(this);
        for (QLineEdit* box : boxes_) {
            box->installEventFilter(this);
            Apply(*box);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::PaletteChange) return false;
        for (QLineEdit* box : boxes_)
            if (watched == &window_ || watched == box) Apply(*box);
        return false;
    }

private:
    // Setting the box's colours comes back here once, and then changes nothing.
    void Apply(QLineEdit& box) const {
        QPalette colours = box.palette();
        bool changed = false;
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            const QBrush& menu = window_.palette().brush(group, QPalette::Window);
            if (colours.brush(group, QPalette::Base) == menu) continue;
            colours.setBrush(group, QPalette::Base, menu);
            changed = true;
        }
        if (changed) box.setPalette(colours);
    }

    QWidget& window_;
    const QList<QLineEdit*> boxes_;
};

QIcon LoadProgramIcon() {
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/window-16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/icons/window-32.png"), QSize(32, 32));
    return icon;
}

Failure NotEnoughMemory(const char* title) { return Failure{title, FailureKind::NotEnoughMemory}; }

// One press's way to the engine and back. The password is checked as typed,
// the press's input box and the password are read, the engine is called,
// and the long text of the result is converted for its box before any box
// changes. A refused password, a failure of the engine and memory running
// out in the window's own conversions all come back as the result's failure.
// The press's copies of the texts are SecretStrings, wiped however it ends.
template <typename Result, typename LongText, typename InputBox, typename Call>
Result CallEngine(const char* title, const InputBox& inputBox, const PasswordBox& passwordBox,
                  LongText Result::*longText, BoxPieces& longBoxText, Call call) {
    Result result;
    try {
        result.failure = passwordBox.CheckAsTyped(title);
        if (!result.failure) {
            const SecretString input = box_io::ReadEngineText(inputBox);
            const SecretString password = box_io::ReadEngineText(passwordBox);
            result = call(input, password);
        }
        if (!result.failure) longBoxText = box_io::ToBoxPieces(result.*longText);
    } catch (const std::bad_alloc&) {
        result = {};
        result.failure = NotEnoughMemory(title);
    }
    return result;
}

// The window's UTF-16 copy of a secret result, wiped however the press ends.
struct WipedBoxPieces {
    BoxPieces pieces;
    WipedBoxPieces() = default;
    WipedBoxPieces(const WipedBoxPieces&) = delete;
    WipedBoxPieces& operator=(const WipedBoxPieces&) = delete;
    ~WipedBoxPieces() { long_text::WipeText(pieces.text); }
};

// Shown from the start, where one begins to read.
void WriteEngineText(QLineEdit& box, std::string_view text) {
    box.setText(box_text::ToBoxText(text));
    box.setCursorPosition(0);
}

// Sets the program's cursor for as long as the object lives.
class CursorOverride {
public:
    explicit CursorOverride(Qt::CursorShape shape) { QGuiApplication::setOverrideCursor(shape); }
    ~CursorOverride() { QGuiApplication::restoreOverrideCursor(); }
    CursorOverride(const CursorOverride&) = delete;
    CursorOverride& operator=(const CursorOverride&) = delete;
};

void ShowBox(QWidget* window, QMessageBox::Icon icon, const QString& title, const QString& text) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, window);
    // A box waits for the user, so the busy cursor of the press must not stand over it.
    const CursorOverride ready(Qt::ArrowCursor);
    box.exec();
}

// A failure, in the user's language.
void ShowBox(QWidget* window, const Failure& failure) {
    ShowBox(window, failure.severity == ErrorSeverity::Error ? QMessageBox::Critical : QMessageBox::Warning,
            failure_text::TranslateTitle(failure.title), failure_text::TranslateText(failure));
}

// What the window lends a long box: the room left in memory, the memory
// message for an edit refused, under the box's name, and for a box of
// secrets the mark on what leaves it.
LongTextBoxHooks BoxHooks(QWidget& window, const LongTextBox& box, bool secret) {
    LongTextBoxHooks hooks;
    hooks.hasRoomFor = memory_room::HasRoomFor;
    hooks.tellRefused = [&window, &box] {
        ShowBox(&window, QMessageBox::Critical, box.accessibleName(),
                failure_text::TranslateText(NotEnoughMemory("")));
    };
    if (secret) hooks.markCopy = clipboard_marking::MarkSecret;
    return hooks;
}

}  // namespace

frmVantrel::frmVantrel(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    accessibility::InstallInterfaces();
    setObjectName(QStringLiteral("frmVantrel"));
    setWindowTitle(tr("Tessarine Vantrel using AES-128"));
    setWindowIcon(LoadProgramIcon());
    resize(542, 477);
    QWidget* const client = window_layout::MakeClientArea(*this, QSize(542, 477));

    txtPlaintext = PlaceMultiLineBox<LongTextBox>(client, "txtPlaintext", FromTwips(1020, 120, 6495, 1335));
    //: A caption in the narrow column of labels, some 64 pixels wide at 9 points: a
    //: word too long for it takes soft hyphens (U+00AD), or a shorter word serves.
    Label1 = PlaceLabel(client, "Label1", tr("Message Plaintext:"), FromTwips(60, 120, 795, 795),
                        txtPlaintext);
    txtPassword = Place<PasswordBox>(client, "txtPassword", FromTwips(1020, 1560, 6495, 285));
    //: In the column of labels, as "Message Plaintext:"; it may take two lines.
    Label2 = PlaceLabel(client, "Label2", tr("Password:"), FromTwips(60, 1620, 915, 195), txtPassword);
    txtCiphertext = PlaceMultiLineBox<LongTextBox>(client, "txtCiphertext", FromTwips(1020, 3780, 6495, 1155));
    // The encrypted message is one long line of Base64, whose layout costs a
    // press far more than the cryptography. Latin letters need no shaping;
    // skipping it nearly halves that cost and changes no glyph (kerning aside).
    QFont unshaped;
    unshaped.setStyleStrategy(QFont::PreferNoShaping);
    txtCiphertext->setFont(unshaped);
    // Base64 has no words: a line that broke after its "/" or "+" only would
    // leave ragged gaps. Each line is filled to the box's edge.
    txtCiphertext->setWordWrapMode(QTextOption::WrapAnywhere);
    //: In the column of labels, as "Message Plaintext:". CT is the ciphertext: the
    //: message is the IV followed by the ciphertext.
    Label3 = PlaceLabel(client, "Label3", tr("Encrypted Message:  (IV+CT)"), FromTwips(60, 3840, 855, 795),
                        txtCiphertext);
    //: The letter after & is the button's access key, pressed with Alt; it must
    //: differ from Decrypt's.
    cmdEncrypt = PlaceButton(client, "cmdEncrypt", tr("&Encrypt"), FromTwips(1020, 2220, 1695, 375));
    txtDecrypted = PlaceMultiLineBox<LongTextBox>(client, "txtDecrypted", FromTwips(1020, 5520, 6495, 1095));
    MakeReadOnly(txtDecrypted);
    //: The letter after & is the button's access key, pressed with Alt; it must
    //: differ from Encrypt's.
    cmdDecrypt = PlaceButton(client, "cmdDecrypt", tr("&Decrypt"), FromTwips(1020, 5040, 1815, 375));
    //: In the column of labels, as "Message Plaintext:".
    Label4 = PlaceLabel(client, "Label4", tr("Decrypted Message:"), FromTwips(60, 5580, 855, 795),
                        txtDecrypted);
    // The notice carries the version, which a report of a problem should name.
    Label5 = PlaceLabel(client, "Label5",
                        //: The notice at the foot of the window, on one line; %1 is the version.
                        tr("Tessarine Vantrel %1: see how password-based AES-128 encryption works")
                            .arg(QStringLiteral(VANTREL_VERSION)),
                        FromTwips(540, 6780, 7095, 195));
    Label5->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label5->setForegroundRole(QPalette::Highlight);
    Frame1 = Place<QGroupBox>(client, "Frame1", FromTwips(3120, 1920, 3555, 1215));
    Frame1->setTitle(tr("Key Derivation Method:"));
    optKDFSimple = PlaceOption(Frame1, "optKDFSimple", tr("Simple method (not recommended)"),
                               FromTwips(120, 300, 2835, 195));
    optKDF1 = PlaceOption(Frame1, "optKDF1", QStringLiteral("PBKDF1"), FromTwips(120, 600, 3195, 195));
    optKDF2 = PlaceOption(Frame1, "optKDF2", QStringLiteral("PBKDF2"), FromTwips(120, 900, 3195, 195));
    optKDFSimple->setChecked(true);
    option_group::MoveByOrder({optKDFSimple, optKDF1, optKDF2});
    txtKey = PlaceHexBox(client, "txtKey", FromTwips(1020, 3300, 3255, 285));
    //: Beside the key of the last encryption, and on one line beside the Decrypt
    //: button, where about 70 pixels at 9 points are free.
    Label6 = PlaceLabel(client, "Label6", tr("Key used:"), FromTwips(60, 3360, 855, 195), txtKey);
    txtIV = PlaceHexBox(client, "txtIV", FromTwips(4740, 3300, 3255, 285));
    Label7 = PlaceLabel(client, "Label7", tr("IV:"), FromTwips(4380, 3360, 255, 195), txtIV);
    txtKeyDecrypt = PlaceHexBox(client, "txtKeyDecrypt", FromTwips(4800, 5100, 3255, 285));
    Label8 = PlaceLabel(client, "Label8", tr("Key used:"), FromTwips(3720, 5160, 855, 195), txtKeyDecrypt);
    // Two boxes share a caption; a screen reader names them apart.
    txtKey->setAccessibleName(tr("Key used for encryption"));
    txtKeyDecrypt->setAccessibleName(tr("Key used for decryption"));
    explanations::ExplainControls(*this);

    // What the user takes out of a box, and the password, stay nowhere else.
    undo_clearing::ClearUndoOnceEmptied(*txtPlaintext);
    // The message is a secret too, and under Simple the key is the password.
    for (LongTextBox* box : {txtPlaintext, txtCiphertext, txtDecrypted})
        box->SetHooks(BoxHooks(*this, *box, box != txtCiphertext));
    for (QLineEdit* box : {txtKey, txtKeyDecrypt}) clipboard_marking::MarkCopiesSecret(*box);
    auto* primarySelection = new PrimarySelectionGuard(this);
    for (LongTextBox* box : {txtPlaintext, txtCiphertext, txtDecrypted}) primarySelection->Watch(*box);
    for (QLineEdit* box : {txtKey, txtIV, txtKeyDecrypt}) primarySelection->Watch(*box);

    drawnWindow_ = window_layout::RecordDrawnWindow(*this, {txtKey, txtIV, txtKeyDecrypt});
    window_layout::LayOutWindow(*this, drawnWindow_);
    // Label5's text takes the highlight colour by its role.
    new MenuBackground(*this, {txtKey, txtIV, txtKeyDecrypt});

    // Of the option buttons, Tab stops at the selected one only (Qt's rule for
    // a group of exclusive buttons); the arrow keys move within the group.
    QWidget* const tabOrder[] = {txtPlaintext, txtPassword, txtCiphertext, cmdEncrypt, txtDecrypted, cmdDecrypt,
                                 optKDFSimple, optKDF1,     optKDF2,       txtKey,     txtIV,        txtKeyDecrypt};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);
    txtPlaintext->setFocus();

    connect(cmdEncrypt, &QPushButton::clicked, this, &frmVantrel::RunEncrypt);
    connect(cmdDecrypt, &QPushButton::clicked, this, &frmVantrel::RunDecrypt);
    connect(txtPassword, &PasswordBox::PasteRefused, this, &frmVantrel::ShowFailure);
}

void frmVantrel::ShowFailure(const Failure& failure) { ShowBox(this, failure); }

void frmVantrel::setVisible(bool visible) {
    QWidget::setVisible(visible);
    if (visible && drawnWindow_.titleBar == nullptr && title_bar::ToolkitDrawsTitleBar(*this)) {
        drawnWindow_.titleBar = title_bar::PlaceTitleBar(*this);
        drawnWindow_.frameWidth = title_bar::MeasureFrameWidth(*this);
        window_layout::LayOutWindow(*this, drawnWindow_);
        QWidget::setVisible(true);
    }
}

void frmVantrel::resizeEvent(QResizeEvent* event) {
    window_layout::PlaceClientArea(*this, drawnWindow_);
    QWidget::resizeEvent(event);
}

// Shown or moved, the window may have come to another screen, or learnt the
// size of the window manager's frame.
void frmVantrel::moveEvent(QMoveEvent* event) {
    window_layout::FitToScreen(*this, drawnWindow_);
    QWidget::moveEvent(event);
}

void frmVantrel::showEvent(QShowEvent* event) {
    window_layout::FitToScreen(*this, drawnWindow_);
    QWidget::showEvent(event);
}

void frmVantrel::changeEvent(QEvent* event) {
    // The layout follows the window's font and style; a new style reaches the
    // controls after the window, so the layout waits for them.
    if (event->type() == QEvent::FontChange) window_layout::LayOutWindow(*this, drawnWindow_);
    if (event->type() == QEvent::StyleChange)
        QMetaObject::invokeMethod(
            this, [this] { window_layout::LayOutWindow(*this, drawnWindow_); }, Qt::QueuedConnection);
    if (event->type() == QEvent::WindowStateChange) window_layout::LeaveMaximisedState(*this);
    QWidget::changeEvent(event);
}

KeyDerivationMethod frmVantrel::ReadMethod() const {
    if (optKDF1->isChecked()) return KeyDerivationMethod::PBKDF1;
    if (optKDF2->isChecked()) return KeyDerivationMethod::PBKDF2;
    return KeyDerivationMethod::Simple;
}

// Every copy of a box's text made for the engine, the key and the decrypted
// text are SecretStrings; the IV and the encrypted message are no secrets. A
// press goes to the engine and back once, and a failure is shown after the
// call; the boxes the press reads keep their texts.
void frmVantrel::RunEncrypt() {
    const CursorOverride busy(Qt::WaitCursor);
    BoxPieces messageBoxText;
    EncryptResult result = CallEngine(
        "Encrypt", *txtPlaintext, *txtPassword, &EncryptResult::messageBase64, messageBoxText,
        [this](std::string_view message, std::string_view password) {
            return EncryptMessage(message, password, ReadMethod());
        });
    if (result.failure) {
        // No box may show an earlier message as if it were this one; a text
        // the user typed or pasted into txtCiphertext is no such message, and
        // stays for Decrypt. The program's own writes leave it unmodified.
        txtIV->clear();
        txtKey->clear();
        if (!txtCiphertext->document()->isModified()) txtCiphertext->clear();
        ShowFailure(*result.failure);
        return;
    }
    WriteEngineText(*txtIV, result.ivHex);
    WriteEngineText(*txtKey, result.keyHex);
    if (!box_io::SetBoxText(*txtCiphertext, result.messageBase64, messageBoxText)) {
        txtIV->clear();
        txtKey->clear();
        ShowFailure(NotEnoughMemory("Encrypt"));
    }
}

void frmVantrel::RunDecrypt() {
    const CursorOverride busy(Qt::WaitCursor);
    WipedBoxPieces plaintextBoxText;
    DecryptResult result = CallEngine(
        "Decrypt", *txtCiphertext, *txtPassword, &DecryptResult::plaintext, plaintextBoxText.pieces,
        [this](std::string_view encryptedMessage, std::string_view password) {
            return DecryptMessage(encryptedMessage, password, ReadMethod());
        });
    if (result.failure) {
        // Nothing stale may look like this text's result.
        txtKeyDecrypt->clear();
        txtDecrypted->clear();
        ShowFailure(*result.failure);
        return;
    }
    WriteEngineText(*txtKeyDecrypt, result.keyHex);
    if (!result.padByteValid)
        ShowBox(this, QMessageBox::Warning, tr("Decrypt"), tr("Invalid padding byte"));
    if (!box_io::SetBoxText(*txtDecrypted, result.plaintext, plaintextBoxText.pieces)) {
        txtKeyDecrypt->clear();
        ShowFailure(NotEnoughMemory("Decrypt"));
    }
}

}  // namespace vantrel
