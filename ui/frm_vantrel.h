// frmVantrel, the program's one window. The message, the password and the key
// derivation go in; Encrypt shows the IV, the key and the encrypted message,
// and Decrypt takes an encrypted message back to its text.
#pragma once

#include <QWidget>

#include "engine/failure.h"
#include "engine/key_derivation.h"
#include "ui/window_layout.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace vantrel {

class LongTextBox;
class PasswordBox;

class frmVantrel final : public QWidget {
    Q_OBJECT

public:
    explicit frmVantrel(QWidget* parent = nullptr);

    // Shows a failure that came back in an engine call's result in a modal
    // box over the window, titled by the operation that failed.
    void ShowFailure(const Failure& failure);

    // Where the toolkit would draw a title bar that offers maximise, the
    // window draws one of its own when first shown.
    void setVisible(bool visible) override;

protected:
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void RunEncrypt();
    void RunDecrypt();
    KeyDerivationMethod ReadMethod() const;

    // In the order of the Tab key; the labels and the frame take no focus.
    LongTextBox* txtPlaintext;
    QLabel* Label1;
    PasswordBox* txtPassword;
    QLabel* Label2;
    LongTextBox* txtCiphertext;
    QLabel* Label3;
    QPushButton* cmdEncrypt;
    LongTextBox* txtDecrypted;
    QPushButton* cmdDecrypt;
    QLabel* Label4;
    QLabel* Label5;
    QGroupBox* Frame1;
    QRadioButton* optKDFSimple;
    QRadioButton* optKDF1;
    QRadioButton* optKDF2;
    QLineEdit* txtKey;
    QLabel* Label6;
    QLineEdit* txtIV;
    QLabel* Label7;
    QLineEdit* txtKeyDecrypt;
    QLabel* Label8;

    window_layout::DrawnWindow drawnWindow_;
};

}  // namespace vantrel
