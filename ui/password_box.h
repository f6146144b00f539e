// The password box: a QLineEdit that masks what is typed and takes the
// password exactly as typed, configured through Qt's public API alone.
#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <optional>
#include <string_view>

#include "engine/failure.h"

namespace vantrel {

// - It takes up to kMostCharacters, far more than anyone types. A paste or a
//   drop that would make the password longer is refused whole, and the box
//   keeps what it held: such a text is a message pasted into the wrong box,
//   and Qt lays out a password box's whole text for every paint. Typing
//   stops there, as in any box with a length limit.
// - Its menu offers Paste, Delete and Select All: in password mode Qt offers
//   no Cut or Copy, and its Undo only empties the box. Whether there is
//   something to paste is asked of the clipboard's formats, never its text,
//   so that opening the menu costs nothing however much another program
//   has copied.
// What Qt itself keeps of the password as it is edited (its text's storage,
// its undo record) is Qt's; the program's copies are its own, and wiped.
class PasswordBox final : public QLineEdit {
    Q_OBJECT

public:
    static constexpr qsizetype kMostCharacters = 64 * 1024;

    explicit PasswordBox(QWidget* parent = nullptr);

    // A failure titled as given when the password holds a lone UTF-16
    // surrogate. The password is taken exactly as typed, and such a unit,
    // which no keyboard types, has no UTF-8 to be taken as; replacing it
    // would make another key.
    std::optional<Failure> CheckAsTyped(std::string_view title) const;

signals:
    // A paste or a drop was refused, after the event that brought it.
    void PasteRefused(const vantrel::Failure& failure);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // A drop of files alone is no text: the box takes none of their names.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Puts the text in place of the selection, as Qt's paste does, or
    // refuses it whole.
    void Paste(QClipboard::Mode mode);
    // Whether incoming characters in place of the selection would make the
    // password too long; if so, says why.
    bool RefuseAsTooLong(qsizetype incoming);
};

}  // namespace vantrel
