/*
 * Attaches explanations to the controls of a window that a table names: a description for screen
 * readers, What's This help, and a context menu entry that shows that help. ExplainControls walks
 * the table, finds each control by its object name, sets the translated texts and hands the
 * control to OfferInMenu. From there two paths lead to AddEntry: a box that builds its own menu is
 * watched by an event filter until the menu is about to show, while other controls get a menu
 * built on request. The entry reads the help from the control when it is chosen, not from the
 * table.
 */
#include "ui/explanations.h"

#include <QAbstractScrollArea>
#include <QChildEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QWhatsThis>
#include <QWidget>

namespace vantrel::explanations {
namespace {

// Must equal the context spelled out in each QT_TRANSLATE_NOOP: a translation is looked up by
// context and source text together, and where the two differ the English text comes back
// untranslated.
constexpr char kContext[] = "vantrel::explanations";

// A control's explanation: its first sentence says what the value is, and
// stands alone as the description a screen reader reads; the rest says how
// and when it is made.
struct Explanation {
    // The object name that findChild looks for, so renaming a control in the window means renaming
    // it here.
    const char* control;
    // Both texts are kept as untranslated literals, which also serve as the keys of their
    // translations: a changed wording needs its translation made again.
    const char* summary;
    const char* details;
};

// In the window's order of the Tab key, the frame beside its options.
constexpr Explanation kExplanations[] = {
    {"txtPlaintext", QT_TRANSLATE_NOOP("vantrel::explanations", "The message to encrypt, as you type or paste it."),
     QT_TRANSLATE_NOOP("vantrel::explanations",
                       "Encrypt turns it into bytes (UTF-8, each line break as CR LF), pads them to whole blocks of 16 "
                       "bytes and encrypts them. The box keeps its text.")},
    {"txtPassword",
     QT_TRANSLATE_NOOP("vantrel::explanations",
                       "The password from which Encrypt and Decrypt derive the key; what you type is hidden."),
     QT_TRANSLATE_NOOP("vantrel::explanations",
                       "It is stored nowhere, not in the encrypted message either: whoever decrypts must know it, and "
                       "choose the same key derivation method.")},
    {"txtCiphertext",
     QT_TRANSLATE_NOOP("vantrel::explanations",
                       "The encrypted message: the IV followed by the ciphertext, as Base64 text."),
     QT_TRANSLATE_NOOP("vantrel::explanations",
                       "Encrypt writes it here and Decrypt reads it from here; you can also paste in a message to "
                       "decrypt. The ciphertext is the padded message encrypted with AES-128 in CBC mode, in whole "
                       "blocks of 16 bytes. The password and the method are not in it.")},
    {"cmdEncrypt",
     QT_TRANSLATE_NOOP("vantrel::explanations",
                       "Encrypts the message with AES-128 in CBC mode, under a key derived from the password."),
     QT_TRANSLATE_NOOP("vantrel::explanations",
                       "Each press draws a new random IV, derives the key from the password with the IV as salt, "
                       "pads the message to whole blocks of 16 bytes and encrypts it. It shows the IV, the key and "
                       "the encrypted message. Press it again and the IV changes, and with it the whole encrypted "
                       "message.")},
    {"txtDecrypted", QT_TRANSLATE_NOOP("vantrel::explanations", "The text that the last Decrypt gave back."),
     QT_TRANSLATE_NOOP("vantrel::explanations",
                       "Under the password and method that encrypted it, this is the original message. Under a wrong "
                       "one it is garbage, perhaps with up to 16 bytes cut from its end. Read-only: you can select "
                       "and copy it.")},
    {"cmdDecrypt",
     QT_TRANSLATE_NOOP("vantrel::explanations",
                       "Decrypts the encrypted message with the key derived from the password and the message's IV."),
     QT_TRANSLATE_NOOP("vantrel::explanations",
                       "It takes the IV from the first 16 bytes of the message, derives the key with the chosen "
                       "method, decrypts and removes the padding. A wrong password or method cannot be told as "
                       "such: it shows as the warning \"Invalid padding byte\" or, about one time in 15, as garbage "
                       "without a warning. A text that is not an encrypted message is refused, with the reason.")},
    {"Frame1", QT_TRANSLATE_NOOP("vantrel::explanations", "How the password becomes the 16-byte AES-128 key."),
     QT_TRANSLATE_NOOP("vantrel::explanations",
                       "Encrypt and Decrypt both use the method chosen here. The encrypted message does not record "
                       "it: decrypt with the method that encrypted it.")},
    {"optKDFSimple",
     QT_TRANSLATE_NOOP("vantrel::explanations",
                       "Simple method: the key is the password's own bytes, cut or zero-filled to 16."),
     QT_TRANSLATE_NOOP("vantrel::explanations",
                       "Not recommended: it uses no salt and no work, so the key is the same for every IV, and "
                       "anyone who sees the key can read the password in it. It is here to compare with the other "
                       "two.")},
    {"optKDF1",
     QT_TRANSLATE_NOOP("vantrel::explanations",
                       "PBKDF1: SHA-1 applied 1000 times, first to the password followed by the IV's first 8 bytes."),
     QT_TRANSLATE_NOOP("vantrel::explanations",
                       "The key is the first 16 bytes of the last digest. It changes with the IV, but two IVs that "
                       "begin with the same 8 bytes give the same key.")},
    {"optKDF2",
     QT_TRANSLATE_NOOP("vantrel::explanations",
                       "PBKDF2: HMAC-SHA-1 with 2048 iterations, the whole 16-byte IV as salt."),
     QT_TRANSLATE_NOOP("vantrel::explanations",
                       "The soundest of the three: every byte of the IV changes the key, and each guess at the "
                       "password costs 2048 rounds. Today's advice asks for far more rounds than that.")},
    {"txtKey",
     QT_TRANSLATE_NOOP("vantrel::explanations", "The key that the last Encrypt derived, 16 bytes in hexadecimal."),
     QT_TRANSLATE_NOOP("vantrel::explanations",
                       "It is made from the password and that Encrypt's IV by the chosen method, and is not part of "
                       "the encrypted message. Under the simple method it is the password's bytes. Read-only: you "
                       "can select and copy it.")},
    {"txtIV",
     QT_TRANSLATE_NOOP("vantrel::explanations",
                       "The IV (initialisation vector) of the last Encrypt: 16 random bytes in hexadecimal."),
     QT_TRANSLATE_NOOP("vantrel::explanations",
                       "Encrypt draws a new one for every message. CBC mixes it into the first block, and each "
                       "ciphertext block into the next, so that the same text never encrypts the same way twice. It "
                       "is the key derivation's salt, and travels in the open as the first 16 bytes of the encrypted "
                       "message. Read-only.")},
    {"txtKeyDecrypt",
     QT_TRANSLATE_NOOP("vantrel::explanations", "The key that the last Decrypt derived, 16 bytes in hexadecimal."),
     QT_TRANSLATE_NOOP("vantrel::explanations",
                       "It is made from the password and the IV at the head of the message. It equals the key of the "
                       "Encrypt that made the message only when the password and the method are the same. "
                       "Read-only: you can select and copy it.")},
};

// Looks the text up among the translators installed at the time of the call, so they must be in
// place before ExplainControls runs; a later one does not reach the texts already set.
QString Translate(const char* text) { return QCoreApplication::translate(kContext, text); }

// Ends a menu in the entry that shows the control's text where the menu stood.
void AddEntry(QMenu& menu, QWidget& control) {
    // A menu made for a button or the frame is still empty here and gets no separator.
    if (!menu.isEmpty()) menu.addSeparator();
    // The action belongs to the menu, so the menu still exists when its entry is chosen. It is a
    // window of its own, which makes its pos() the screen position that showText expects. With the
    // control as context object, the connection ends when the control is destroyed.
    menu.addAction(QCoreApplication::translate("vantrel::explanations", "&What's This?"), &control,
                   [&menu, &control] { QWhatsThis::showText(menu.pos(), control.whatsThis(), &control); });
}

// A box builds its own menu, as Qt does or as its class does, as a child of
// the box or of its viewport; the entry goes in as the menu is about to show.
// While the menu is being made it is no QMenu yet, so it is looked at again
// once its first entry is added.
class BoxMenuWatcher final : public QObject {
public:
    // The box is the watcher's parent and deletes it, so box_ stays valid as long as events can
    // arrive.
    explicit BoxMenuWatcher(QWidget& box) : QObject(&box), box_(box) {
        box.installEventFilter(this);
        // A child of the viewport is announced to the viewport, not to the scroll area, so both
        // need the filter.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(&box)) area->viewport()->installEventFilter(this);
    }

protected:
    // Follows a menu in three steps: ChildAdded puts the filter on the new child, the child's
    // first ActionAdded shows whether it is a QMenu, and aboutToShow adds the entry.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ChildAdded) {
            // Uses nothing beyond QObject, because the child may still be under construction.
            // Children that are not menus are watched too, without effect on them.
            static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
        } else if (event->type() == QEvent::ActionAdded) {
            if (auto* menu = qobject_cast<QMenu*>(watched)) {
                // Without this, every further action would connect once more, and a menu of eight
                // actions would end in eight What's This entries.
                menu->removeEventFilter(this);
                // Waiting for aboutToShow puts the entry after those the box adds itself; the
                // single shot keeps a menu that is shown again from gaining a second one.
                connect(
                    menu, &QMenu::aboutToShow, menu, [this, menu] { AddEntry(*menu, box_); },
                    Qt::SingleShotConnection);
            }
        }
        // Events are only observed: the box and its menu still handle each of them as usual.
        return false;
    }

private:
    QWidget& box_;
};

// A box's menu gains the entry; a button, an option or the frame, which has
// no menu of its own, gets one with the entry alone.
void OfferInMenu(QWidget& control) {
    if (qobject_cast<QLineEdit*>(&control) != nullptr || qobject_cast<QAbstractScrollArea*>(&control) != nullptr) {
        // Not leaked: the box owns the watcher as its child.
        new BoxMenuWatcher(control);
        return;
    }
    // With this policy the widget emits customContextMenuRequested instead of handling the context
    // menu event itself.
    control.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&control, &QWidget::customContextMenuRequested, &control, [&control](QPoint position) {
        // On the heap, because popup returns at once while the menu is still open. It is deleted
        // when it closes, or with the control if that goes first, and the next request builds a
        // new one.
        auto* menu = new QMenu(&control);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        AddEntry(*menu, control);
        // The signal gives the position in the control's coordinates, while popup takes screen
        // coordinates.
        menu->popup(control.mapToGlobal(position));
    });
}

}  // namespace

// Call it once, after the window's controls exist and have their names. A second call would add
// another watcher to each box, and so a second entry to its menu.
void ExplainControls(QWidget& window) {
    for (const Explanation& explanation : kExplanations) {
        // The search goes through all levels below the window, so it also reaches option buttons
        // held inside a frame.
        auto* control = window.findChild<QWidget*>(QLatin1String(explanation.control));
        Q_ASSERT_X(control != nullptr, "ExplainControls", explanation.control);
        // Where assertions are compiled out, a name without a control is skipped and the rest
        // still get their texts.
        if (control == nullptr) continue;
        const QString summary = Translate(explanation.summary);
        control->setAccessibleDescription(summary);
        // The space is added here, so the two texts in the table carry none at the joint.
        control->setWhatsThis(summary + u' ' + Translate(explanation.details));
        OfferInMenu(*control);
    }
}

}  // namespace vantrel::explanations
