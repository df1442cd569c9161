#pragma once

#include <QColor>
#include <QString>
#include <QPixmap>
#include <QStringList>

#include <array>

#include <deque>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

class QWidget;

namespace qm::platform {

// Every message box, question, input box and file dialog of the program goes through this
// interface: the Qt implementation shows real dialogs; the scripted one answers from a queue
// and records what was shown, so flows that wait for the user can be tested.
// YesNoOrClose: Yes and No, and a box closed without either (Escape, the window's close)
// answers Cancel; for a question whose No cannot be undone. YesNo closed answers No.
enum class DialogButtons { Ok, OkCancel, YesNo, YesNoCancel, YesNoOrClose };
enum class DialogIcon { None, Information, Warning, Critical, Question };
enum class DialogAnswer { Ok, Cancel, Yes, No };

struct MessageRequest {
    QString text;  // the shown form: line breaks, no answer words
    QString title; // empty: no title
    DialogButtons buttons = DialogButtons::Ok;
    DialogIcon icon = DialogIcon::None;
    // The answer of the default button; unset: the first button.
    std::optional<DialogAnswer> defaultAnswer;
};

struct InputRequest {
    QString prompt;
    QString title;
    QString defaultText;
    // What is typed shows as "*" (a password).
    bool masked = false;
};

struct FileRequest {
    QString title;
    QString folder;         // start folder
    QString fileName;       // suggested name (save)
    QStringList filters;    // e.g. "Quillmate (*.qmr)"
    int selectedFilter = 0; // index into filters
};

struct FileAnswer {
    QString path;
    int filterIndex = 0; // index into the request's filters; -1: none of them
    // The chosen file type as the dialog names it. A scripted answer that sets it gets its
    // filterIndex from it, as a real dialog's answer does.
    QString selectedFilter;
};

// A question with three answers in words of their own. The buttons stand in the order given.
struct ChoiceRequest {
    QString text;
    QString title;
    DialogIcon icon = DialogIcon::Question;
    std::array<QString, 3> captions;
};

// What choose() returns: the first, second or third button, or the box closed without one.
inline constexpr int kChoiceFirst = 3;
inline constexpr int kChoiceSecond = 4;
inline constexpr int kChoiceThird = 5;
inline constexpr int kChoiceClosed = 0;

// Work going on elsewhere (another thread) that the user waits for: the box shows how far it
// has got and can be cancelled (Escape). Both functions are asked from time to time while the
// box is up.
struct ProgressRequest {
    QString text;
    QString title;
    std::function<int()> percentDone; // 0 to 100
    std::function<bool()> finished;
};

// The print dialog: which printer (or a PDF file), how many copies and which pages.
struct PrintRequest {
    int firstPage = 1; // the pages there are to choose from
    int lastPage = 1;
    bool selectionChoice = false; // part of the document is selected: offer printing only that
};

struct PrintAnswer {
    enum class Range { All, Pages, Selection };
    Range range = Range::All;
    int fromPage = 1, toPage = 1; // with Range::Pages
    int copies = 1;
    QString pdfPath;     // not empty: print into this PDF file instead of onto a printer
    QString printerName; // empty: the default printer
};

// Which of `filters` a dialog's chosen file type is, matched by its patterns (what stands in its
// brackets; "*.*" and "*" both mean all files), since a dialog may hand the name back tidied or
// reworded. -1 when none matches.
int filterIndexOf(const QStringList& filters, const QString& chosen);

class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual DialogAnswer message(const MessageRequest& request) = 0;
    // The text typed, or nothing when the box was cancelled.
    virtual std::optional<QString> input(const InputRequest& request) = 0;
    virtual std::optional<FileAnswer> openFile(const FileRequest& request) = 0;
    // Hands back the name as typed and asks nothing about replacing a file: the caller may still
    // add an ending, so it asks itself once it knows the name it will write.
    virtual std::optional<FileAnswer> saveFile(const FileRequest& request) = 0;
    // Returns when the work has finished (true) or the user cancelled (false). The window keeps
    // painting meanwhile, and takes no other input.
    virtual bool waitWithProgress(const ProgressRequest& request) = 0;
    // 3, 4 or 5 for the first, second or third button; 0 when the box was closed (Escape).
    virtual int choose(const ChoiceRequest& request) = 0;
    // The colour chooser with its custom colours open; nothing when it was cancelled.
    virtual std::optional<QColor> chooseColour(const QColor& initial) = 0;
    // The print dialog; nothing when it was cancelled.
    virtual std::optional<PrintAnswer> print(const PrintRequest& request) = 0;

    // An OK box: the most common message.
    void inform(const QString& text, const QString& title = QString())
    {
        message({text, title, DialogButtons::Ok, DialogIcon::None, std::nullopt});
    }

    // The session is ending (logout, shutdown, kill): from now on no box waits for a person.
    // Each returns at once as if it had been closed without an answer: a message gives Cancel
    // (neither Yes nor No), the others what their Cancel gives.
    void endSession() { sessionEnding_ = true; }
    bool sessionEnding() const { return sessionEnding_; }

protected:
    // A new session begins (tests start the program again with the same dialogs).
    void beginSession() { sessionEnding_ = false; }

private:
    bool sessionEnding_ = false;
};

class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    // Where the boxes' own icons are ("box-question.svg" ...); without them, the style's.
    void setIconFolder(const QString& folder) { iconFolder_ = folder; }

    DialogAnswer message(const MessageRequest& request) override;
    std::optional<QString> input(const InputRequest& request) override;
    std::optional<FileAnswer> openFile(const FileRequest& request) override;
    std::optional<FileAnswer> saveFile(const FileRequest& request) override;
    bool waitWithProgress(const ProgressRequest& request) override;
    int choose(const ChoiceRequest& request) override;
    std::optional<QColor> chooseColour(const QColor& initial) override;
    std::optional<PrintAnswer> print(const PrintRequest& request) override;

private:
    // The box's icon drawn from the icon folder; null when there is none.
    QPixmap boxIcon(DialogIcon icon, const QWidget& box) const;

    QWidget* parent_;
    QString iconFolder_;
};

// For tests: answers come from queues in order; what was shown is recorded. A request with no
// queued answer takes the default button (messages), cancels (input) or cancels (files).
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        enum class Kind {
            Message,
            Input,
            OpenFile,
            SaveFile,
            Progress,
            Choice,
            Colour,
            Print
        } kind;
        MessageRequest message;
        InputRequest input;
        FileRequest file;
        bool scripted = false; // an answer was queued for it
        ProgressRequest progress;
        ChoiceRequest choice;
        PrintRequest print;
    };

    void queueAnswer(DialogAnswer a) { answers_.push_back(a); }
    // nothing: the box is cancelled.
    void queueInput(const std::optional<QString>& text)
    {
        inputs_.push_back({!text.has_value(), text.value_or(QString())});
    }
    void queueFile(const std::optional<FileAnswer>& f)
    {
        files_.push_back({!f.has_value(), f.value_or(FileAnswer{})});
    }

    // The next progress box is cancelled as soon as it is up, as a user pressing Escape at once.
    // An unscripted one waits until its work has finished.
    void queueProgressCancel() { ++progressCancels_; }
    // 3, 4 or 5 (a button) or 0 (closed). An unscripted choice is closed.
    void queueChoice(int result) { choices_.push_back(result); }
    // nothing: the colour chooser is cancelled. An unscripted one is cancelled.
    void queueColour(const std::optional<QColor>& colour) { colours_.push_back(colour); }
    // nothing: the print dialog is cancelled. An unscripted one is cancelled.
    void queuePrint(const std::optional<PrintAnswer>& answer) { prints_.push_back(answer); }

    DialogAnswer message(const MessageRequest& request) override;
    std::optional<QString> input(const InputRequest& request) override;
    std::optional<FileAnswer> openFile(const FileRequest& request) override;
    std::optional<FileAnswer> saveFile(const FileRequest& request) override;
    bool waitWithProgress(const ProgressRequest& request) override;
    int choose(const ChoiceRequest& request) override;
    std::optional<QColor> chooseColour(const QColor& initial) override;
    std::optional<PrintAnswer> print(const PrintRequest& request) override;

    const std::vector<Shown>& shown() const { return shown_; }
    // The program is started again after its session ended: boxes wait for answers again.
    void newSession() { beginSession(); }
    // Texts of the message boxes shown so far, in order.
    QStringList messageTexts() const;
    void clearShown() { shown_.clear(); }
    // The initial colour of each colour chooser shown so far, in order.
    const std::vector<QColor>& colourRequests() const { return colourRequests_; }

private:
    std::optional<FileAnswer> nextFile(Shown::Kind kind, const FileRequest& request);

    std::deque<DialogAnswer> answers_;
    struct QueuedInput {
        bool cancelled;
        QString text;
    };
    struct QueuedFile {
        bool cancelled;
        FileAnswer answer;
    };
    std::deque<QueuedInput> inputs_;
    std::deque<QueuedFile> files_;
    int progressCancels_ = 0;
    std::deque<int> choices_;
    std::deque<std::optional<QColor>> colours_;
    std::deque<std::optional<PrintAnswer>> prints_;
    std::vector<Shown> shown_;
    std::vector<QColor> colourRequests_;
};

} // namespace qm::platform
