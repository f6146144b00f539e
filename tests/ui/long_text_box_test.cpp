// The long box on its own: long texts cut into short paragraphs for the
// editor, and still exactly the same text wherever they leave the box
// (copying, the selection), at sizes on both sides of the cut; the big edits
// it refuses when the room it is lent runs short; and what it takes from a
// drop.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrl>
#include <functional>
#include <memory>

#include "long_texts.h"
#include "ui/long_text_box.h"

using vantrel::BoxPieces;
using vantrel::LongTextBox;
using vantrel::LongTextBoxHooks;
using vantrel::long_text::CutIntoPieces;
using namespace vantrel::testing;

namespace {

// Hooks whose room is switched on and off, counting the refusals they are told.
struct RoomSwitch {
    bool room = true;
    int refusals = 0;
    LongTextBoxHooks Hooks() {
        LongTextBoxHooks hooks;
        hooks.hasRoomFor = [this](std::size_t) { return room; };
        hooks.tellRefused = [this] { ++refusals; };
        return hooks;
    }
};

// The edits judged for room, each as a user makes it.
enum class Edit { PasteByKey, PasteByMenu, CopyByKey, CopyByMenu, CutByKey, CutByMenu, Drop, DropAsRoomGoes };

// Triggers the named action of the box's context menu, opened as a right
// click opens it.
bool TriggerMenuAction(LongTextBox& box, const char* name) {
    const QPoint at = box.viewport()->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, box.viewport()->mapToGlobal(at));
    QApplication::sendEvent(box.viewport(), &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return false;
    QAction* action = nullptr;
    for (QAction* candidate : menu->actions())
        if (candidate->objectName() == QLatin1String(name)) action = candidate;
    if (action != nullptr) action->trigger();
    menu->close();
    return action != nullptr;
}

// A drag of the data entering the box, moving over it and dropped there, as
// the platform sends them: whether the box took each.
struct DropSeen {
    bool entered = false, moved = false, dropped = false;
};

// Qt sends no drop after an enter that was refused. beforeDrop runs between
// the move and the drop.
DropSeen DropOn(LongTextBox& box, const QMimeData& data, const std::function<void()>& beforeDrop = {}) {
    QWidget* const viewport = box.viewport();
    const QPoint at(5, 5);
    DropSeen seen;
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    seen.entered = enter.isAccepted();
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    seen.moved = move.isAccepted();
    if (beforeDrop) beforeDrop();
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    seen.dropped = drop.isAccepted();
    return seen;
}

// The edit made with room or without; false where the box's menu lacks it.
bool MakeEdit(LongTextBox& box, Edit edit, RoomSwitch& room, bool withRoom) {
    room.room = withRoom || edit == Edit::DropAsRoomGoes;
    QMimeData dropped;
    dropped.setText(QStringLiteral("dropped"));
    switch (edit) {
        case Edit::PasteByKey:
            QTest::keySequence(&box, QKeySequence::Paste);
            return true;
        case Edit::PasteByMenu:
            return TriggerMenuAction(box, "edit-paste");
        case Edit::CopyByKey:
            QTest::keySequence(&box, QKeySequence::Copy);
            return true;
        case Edit::CopyByMenu:
            return TriggerMenuAction(box, "edit-copy");
        case Edit::CutByKey:
            QTest::keySequence(&box, QKeySequence::Cut);
            return true;
        case Edit::CutByMenu:
            return TriggerMenuAction(box, "edit-cut");
        case Edit::Drop:
            DropOn(box, dropped);
            return true;
        case Edit::DropAsRoomGoes:
            DropOn(box, dropped, [&] { room.room = withRoom; });
            return true;
    }
    return false;
}

}  // namespace

Q_DECLARE_METATYPE(Edit)

class LongTextBoxTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QGuiApplication::clipboard()->clear(); }

    void cutsLongTextsIntoShortParagraphsOfTheSameCharacters_data() { AddTexts(); }
    void cutsLongTextsIntoShortParagraphsOfTheSameCharacters();
    void givesBackExactlyTheTextItWasGiven_data() { AddTexts(); }
    void givesBackExactlyTheTextItWasGiven();
    void copiesASelectionAcrossSoftBreaksWithoutThem();
    void keepsTheBreaksTheUserMakesAndUndoes();
    void cutsALongTextPastedInWhateverItsBreaks_data();
    void cutsALongTextPastedInWhateverItsBreaks();
    void showsTextsUpTo64KiBAsAPlainBoxDoes_data();
    void showsTextsUpTo64KiBAsAPlainBoxDoes();
    void drawsNoPartOfTheLineAboveTheView();

    void refusesAnEditItHasNoRoomFor_data();
    void refusesAnEditItHasNoRoomFor();
    void refusesASelectionItHasNoRoomToOffer_data();
    void refusesASelectionItHasNoRoomToOffer();
    void setsNoTextItHasNoRoomFor_data();
    void setsNoTextItHasNoRoomFor();
    void marksWhatLeavesIt();
    void takesTextButNotFiles_data();
    void takesTextButNotFiles();
};

void LongTextBoxTest::cutsLongTextsIntoShortParagraphsOfTheSameCharacters() {
    QFETCH(QString, text);
    const BoxPieces pieces = CutIntoPieces(text);
    QCOMPARE(pieces.text, text);
    if (text.size() <= kPlainLength) {
        QVERIFY(pieces.ends.empty());
        return;
    }
    // Put back together with their breaks, the paragraphs are the text; each
    // is short, and a soft end falls on a grapheme boundary.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    QString joined;
    std::size_t from = 0;
    for (std::size_t i = 0; i <= pieces.ends.size(); ++i) {
        const qsizetype end = i < pieces.ends.size() ? qsizetype(pieces.ends[i].end) : text.size();
        const QString paragraph = text.mid(qsizetype(from), end - qsizetype(from));
        QVERIFY2(paragraph.size() <= kParagraphLength, qPrintable(QString("paragraph of %1 at %2").arg(paragraph.size()).arg(from)));
        joined += paragraph;
        if (i == pieces.ends.size()) break;
        const vantrel::ParagraphEnd& cut = pieces.ends[i];
        if (cut.soft) {
            QVERIFY(end > qsizetype(from));
            QCOMPARE(cut.next, cut.end);
            graphemes.setPosition(end);
            QVERIFY2(graphemes.isAtBoundary(), qPrintable(QString("piece ends inside a grapheme at %1").arg(end)));
        } else {
            QCOMPARE(text.at(end), u'\n');
            QCOMPARE(cut.next, cut.end + 1);
            joined += u'\n';
        }
        from = cut.next;
    }
    QCOMPARE(joined, text);
}

void LongTextBoxTest::givesBackExactlyTheTextItWasGiven() {
    QFETCH(QString, text);
    auto box = ShownBox();
    QVERIFY(box->SetPieces(CutIntoPieces(text)));
    QCOMPARE(box->textCursor().position(), 0);
    QVERIFY(!box->document()->isUndoAvailable());
    QVERIFY(LongestParagraph(*box->document()) <= std::max(kParagraphLength, kPlainLength));
    QCOMPARE(WithNewlines(box->JoinedRawText()), text);
    if (!text.isEmpty()) QCOMPARE(CopyOfAll(*box), text);
    // Short lines are grouped without soft breaks: Qt's own text is exact too.
    const auto& ends = CutIntoPieces(text).ends;
    if (std::none_of(ends.begin(), ends.end(), [](const vantrel::ParagraphEnd& end) { return end.soft; }))
        QCOMPARE(box->toPlainText(), text);
}

void LongTextBoxTest::copiesASelectionAcrossSoftBreaksWithoutThem() {
    const QString text = OneLine(300'000);
    auto box = ShownBox();
    QVERIFY(box->SetPieces(CutIntoPieces(text)));
    QVERIFY(box->blockCount() > 2);
    // Box positions count each soft break; the text's positions do not.
    const int secondBlock = box->document()->firstBlock().next().position();
    const int thirdBlock = box->document()->firstBlock().next().next().position();
    QCOMPARE(CopyOf(*box, 10, secondBlock + 5), text.mid(10, secondBlock - 1 - 10 + 5));
    QCOMPARE(CopyOf(*box, secondBlock - 1, thirdBlock), text.mid(secondBlock - 1, thirdBlock - secondBlock - 1));
    QCOMPARE(CopyOf(*box, secondBlock, secondBlock + 3), text.mid(secondBlock - 1, 3));
    // Only plain text: no rich-text copy of a long text to build.
    box->selectAll();
    box->copy();
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->formats(), QStringList{"text/plain"});
}

void LongTextBoxTest::keepsTheBreaksTheUserMakesAndUndoes() {
    const QString text = OneLine(200'000);
    auto box = ShownBox();
    QVERIFY(box->SetPieces(CutIntoPieces(text)));
    box->setFocus();
    const int secondBlock = box->document()->firstBlock().next().position();

    // Enter inside a piece and at either end of one is the user's own line break.
    for (const int at : {100, secondBlock - 1, secondBlock}) {
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(at);
        box->setTextCursor(cursor);
        QTest::keyClick(box.get(), Qt::Key_Return);
        const qsizetype textAt = at < secondBlock ? at : at - 1;
        QCOMPARE(WithNewlines(box->JoinedRawText()), text.left(textAt) + u'\n' + text.mid(textAt));
        QCOMPARE(CopyOfAll(*box), text.left(textAt) + u'\n' + text.mid(textAt));
        box->undo();
        QCOMPARE(box->JoinedRawText(), text);
        // A letter typed there joins the text where it was typed.
        box->setTextCursor(cursor);
        QTest::keyClick(box.get(), 'x');
        QCOMPARE(box->JoinedRawText(), text.left(textAt) + u'x' + text.mid(textAt));
        box->undo();
        QCOMPARE(box->JoinedRawText(), text);
    }

    // Deleting across a soft break, and the undo that brings it back.
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(secondBlock - 3);
    cursor.setPosition(secondBlock + 2, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
    QTest::keyClick(box.get(), Qt::Key_Delete);
    QCOMPARE(box->JoinedRawText(), text.left(secondBlock - 3) + text.mid(secondBlock + 1));
    box->undo();
    QCOMPARE(box->JoinedRawText(), text);
    QCOMPARE(CopyOfAll(*box), text);
}

void LongTextBoxTest::cutsALongTextPastedInWhateverItsBreaks_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("inBox");  // with each line break as "\n"
    const QString line = OneLine(150'000);
    QTest::newRow("one line") << line << line;
    QTest::newRow("a trailing LF") << line + u'\n' << line + u'\n';
    QTest::newRow("a trailing CR LF") << line + QStringLiteral("\r\n") << line + u'\n';
    const QString crLfLines = OneLine(9000) + QStringLiteral("\r\n") + OneLine(70'000) + QStringLiteral("\r\n\r\n");
    QTest::newRow("CR LF lines") << crLfLines << OneLine(9000) + u'\n' + OneLine(70'000) + QStringLiteral("\n\n");
    const QString shortLines = Lines(40'000, 30);
    QTest::newRow("short and long lines, CR and U+2029")
        << shortLines + OneLine(30'000) + u'\r' + OneLine(5000) + QChar(QChar::ParagraphSeparator) + u'x'
        << shortLines + OneLine(30'000) + u'\n' + OneLine(5000) + u'\n' + u'x';
}

// Pasted between two characters, the text is cut however its lines break,
// and undo takes the whole paste away again.
void LongTextBoxTest::cutsALongTextPastedInWhateverItsBreaks() {
    QFETCH(QString, pasted);
    QFETCH(QString, inBox);
    auto box = ShownBox();
    box->setPlainText("[]");
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(1);
    box->setTextCursor(cursor);
    QGuiApplication::clipboard()->setText(pasted);
    box->paste();
    QVERIFY(LongestParagraph(*box->document()) <= kParagraphLength);
    QCOMPARE(WithNewlines(box->JoinedRawText()), u'[' + inBox + u']');
    QCOMPARE(CopyOfAll(*box), u'[' + inBox + u']');
    box->undo();
    QCOMPARE(box->JoinedRawText(), QStringLiteral("[]"));
}

void LongTextBoxTest::showsTextsUpTo64KiBAsAPlainBoxDoes_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("one line") << OneLine(kPlainLength);
    QTest::newRow("lines") << Lines(kPlainLength, 77);
}

// Drawn by a box that was given the text as a plain one is, the same text
// shows the same pixels.
void LongTextBoxTest::showsTextsUpTo64KiBAsAPlainBoxDoes() {
    QFETCH(QString, text);
    auto box = ShownBox();
    box->setPlainText(text);
    const QImage plain = box->grab().toImage();
    box->clear();
    QVERIFY(box->SetPieces(CutIntoPieces(text)));
    QCOMPARE(box->blockCount(), 1 + int(text.count(u'\n')));
    QCOMPARE(box->grab().toImage(), plain);
}

// Scrolled to every line of a wrapped paragraph in turn, the top pixel row
// of the view stays blank: nothing of the line above it shows there. A size
// between whole pixels, unhinted, puts the lines at fractional heights,
// where descenders of the line above would reach into the view.
void LongTextBoxTest::drawsNoPartOfTheLineAboveTheView() {
    auto box = ShownBox();
    box->setPlainText(QString(3000, u'x').replace(QRegularExpression("x{6}"), "gjpqy "));
    const QColor blank = box->palette().color(QPalette::Base);
    for (const qreal size : {8.0, 9.0, 10.0, 12.0}) {
        QFont font = box->font();
        font.setPointSizeF(size);
        font.setHintingPreference(QFont::PreferNoHinting);
        box->setFont(font);
        QScrollBar& bar = *box->verticalScrollBar();
        QVERIFY(bar.maximum() > 10);
        for (int line = 1; line <= 10; ++line) {
            bar.setValue(line);
            const QImage view = box->viewport()->grab().toImage();
            for (int x = 0; x < view.width(); ++x)
                QVERIFY2(view.pixelColor(x, 0) == blank,
                         qPrintable(QStringLiteral("ink at (%1, 0) at %2 pt, scrolled to line %3").arg(x).arg(size).arg(line)));
        }
    }
}


void LongTextBoxTest::refusesAnEditItHasNoRoomFor_data() {
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("after");  // the box's text once the edit goes through
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<int>("told");  // the refusals told
    QTest::newRow("paste by key") << Edit::PasteByKey << "on pastedbox" << "pasted" << 1;
    QTest::newRow("paste by menu") << Edit::PasteByMenu << "on pastedbox" << "pasted" << 1;
    QTest::newRow("copy by key") << Edit::CopyByKey << "on the box" << "the " << 1;
    QTest::newRow("copy by menu") << Edit::CopyByMenu << "on the box" << "the " << 1;
    QTest::newRow("cut by key") << Edit::CutByKey << "on box" << "the " << 1;
    QTest::newRow("cut by menu") << Edit::CutByMenu << "on box" << "the " << 1;
    // Refused as it enters, with the no-drop cursor, a drag is never dropped.
    QTest::newRow("drop") << Edit::Drop << "droppedon the box" << "pasted" << 0;
    QTest::newRow("drop as the room goes") << Edit::DropAsRoomGoes << "droppedon the box" << "pasted" << 1;
}

// Refused, an edit leaves the box, its selection and the clipboard exactly as
// they were, and the refusal is told once, after the event that asked for
// it; with room, the same edit goes through.
void LongTextBoxTest::refusesAnEditItHasNoRoomFor() {
    QFETCH(Edit, edit);
    QFETCH(QString, after);
    QFETCH(QString, clipboard);
    QFETCH(int, told);
    RoomSwitch room;
    auto box = ShownBox();
    box->SetHooks(room.Hooks());
    const auto prepare = [&] {
        box->setPlainText(QStringLiteral("on the box"));
        QTextCursor selection = box->textCursor();
        selection.setPosition(3);
        selection.setPosition(7, QTextCursor::KeepAnchor);
        box->setTextCursor(selection);
        box->setFocus();
        QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    };
    prepare();
    QVERIFY2(MakeEdit(*box, edit, room, false), "the standard context menu has no such action");
    QCOMPARE(box->toPlainText(), QStringLiteral("on the box"));
    QCOMPARE(std::pair(box->textCursor().anchor(), box->textCursor().position()), std::pair(3, 7));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("pasted"));
    QCOMPARE(room.refusals, told);

    prepare();
    QVERIFY(MakeEdit(*box, edit, room, true));
    QCOMPARE(box->toPlainText(), after);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    QCOMPARE(room.refusals, told);
}

void LongTextBoxTest::refusesASelectionItHasNoRoomToOffer_data() {
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("select all") << QKeySequence(QKeySequence::SelectAll);
    QTest::newRow("select to the end") << QKeySequence(QKeySequence::SelectEndOfDocument);
}

// On X, whatever selects offers the selection to every program (the primary
// selection), which copies it: each way of selecting the whole text is
// judged alike. Without room the selection stands, to be deleted or typed
// over, but no other program is offered it.
void LongTextBoxTest::refusesASelectionItHasNoRoomToOffer() {
    QClipboard* const clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection()) QSKIP("the platform has no primary selection");
    QFETCH(QKeySequence, keys);
    RoomSwitch room;
    auto box = ShownBox();
    box->SetHooks(room.Hooks());
    box->setPlainText(QStringLiteral("the whole text"));
    box->setFocus();
    clipboard->setText(QStringLiteral("selected elsewhere"), QClipboard::Selection);
    room.room = false;
    QTest::keySequence(box.get(), keys);
    QCOMPARE(box->textCursor().selectedText(), QStringLiteral("the whole text"));
    QCOMPARE(room.refusals, 1);
    QVERIFY(clipboard->text(QClipboard::Selection) != QStringLiteral("the whole text"));

    room.room = true;
    box->moveCursor(QTextCursor::Start);
    QTest::keySequence(box.get(), keys);
    QCOMPARE(box->textCursor().selectedText(), QStringLiteral("the whole text"));
    QCOMPARE(clipboard->text(QClipboard::Selection), QStringLiteral("the whole text"));
    QCOMPARE(room.refusals, 1);
}

void LongTextBoxTest::setsNoTextItHasNoRoomFor_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("short") << QStringLiteral("short");
    QTest::newRow("long") << OneLine(kPlainLength + 1);
}

// A text the program sets is judged as well: refused, the box is left empty,
// not holding the text before it, and tells nobody: the press does.
void LongTextBoxTest::setsNoTextItHasNoRoomFor() {
    QFETCH(QString, text);
    RoomSwitch room;
    auto box = ShownBox();
    box->SetHooks(room.Hooks());
    QVERIFY(box->SetPieces(CutIntoPieces(QStringLiteral("before"))));
    room.room = false;
    QVERIFY(!box->SetPieces(CutIntoPieces(text)));
    QCOMPARE(box->toPlainText(), QString());
    const std::string engineText = text.toStdString();
    QVERIFY(!box->SetEngineText(engineText, vantrel::long_text::CutEngineText(engineText)));
    QCOMPARE(box->toPlainText(), QString());
    QCOMPARE(room.refusals, 0);
    room.room = true;
    QVERIFY(box->SetPieces(CutIntoPieces(text)));
    QCOMPARE(box->JoinedRawText(), text);
}

// What is copied out of the box carries the mark it is lent, and only that.
void LongTextBoxTest::marksWhatLeavesIt() {
    auto box = ShownBox();
    LongTextBoxHooks hooks;
    hooks.markCopy = [](QMimeData& data) { data.setData(QStringLiteral("application/x-marked"), "1"); };
    box->SetHooks(hooks);
    box->setPlainText(QStringLiteral("marked"));
    box->selectAll();
    box->copy();
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->formats(),
             QStringList({QStringLiteral("text/plain"), QStringLiteral("application/x-marked")}));
}

void LongTextBoxTest::takesTextButNotFiles_data() {
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<QString>("text");      // the data's text, if it has one
    QTest::addColumn<QString>("inserted");  // null: refused
    const QUrl notes = QUrl::fromLocalFile(QStringLiteral("/home/user/notes.txt"));
    const QUrl plan = QUrl::fromLocalFile(QStringLiteral("/home/user/a plan.txt"));
    QTest::newRow("text only") << QList<QUrl>{} << "a message" << "a message";
    QTest::newRow("one file URL") << QList<QUrl>{notes} << QString() << QString();
    // What file managers send: the URLs, and the same as text, or the paths.
    QTest::newRow("a file URL with the same URL as text")
        << QList<QUrl>{notes} << "file:///home/user/notes.txt\r\n" << QString();
    QTest::newRow("two file URLs with their paths as text")
        << QList<QUrl>{notes, plan} << "/home/user/notes.txt\n/home/user/a plan.txt" << QString();
    QTest::newRow("a file URL with other text") << QList<QUrl>{notes} << "a message" << "a message";
    // A link is no file: its address is text.
    QTest::newRow("a web link") << QList<QUrl>{QUrl(QStringLiteral("https://example.org/a"))} << QString()
                                << "https://example.org/a";
}

// A drop that carries only files inserts nothing, and the box refuses it as
// it enters, so that the no-drop cursor shows; a paste of it alike. A drop of
// text inserts the text, even with URLs beside it.
void LongTextBoxTest::takesTextButNotFiles() {
    QFETCH(QList<QUrl>, urls);
    QFETCH(QString, text);
    QFETCH(QString, inserted);
    const auto data = [&] {
        auto* made = new QMimeData;
        if (!urls.isEmpty()) made->setUrls(urls);
        if (!text.isNull()) made->setText(text);
        return made;
    };
    auto box = ShownBox();
    const std::unique_ptr<QMimeData> dropped(data());
    const DropSeen seen = DropOn(*box, *dropped);
    QCOMPARE(seen.entered, !inserted.isNull());
    QCOMPARE(seen.moved, !inserted.isNull());
    QCOMPARE(seen.dropped, !inserted.isNull());
    QCOMPARE(box->toPlainText(), inserted.isNull() ? QString() : inserted);

    box->clear();
    box->setFocus();
    QGuiApplication::clipboard()->setMimeData(data());
    QTest::keySequence(box.get(), QKeySequence::Paste);
    QCOMPARE(box->toPlainText(), inserted.isNull() ? QString() : inserted);
}

QTEST_MAIN(LongTextBoxTest)
#include "long_text_box_test.moc"
