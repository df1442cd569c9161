#pragma once

#include <vector>

class QTextBlock;
class QTextDocument;

namespace qm::platform {

// Line numbers of a laid-out document without walking every block: the number of lines of each
// block, kept in a Fenwick tree so that "the first line of block n" and "the block of line k"
// cost O(log n). Blocks whose text changed are re-read on the next question; blocks added or
// removed are spliced in (a linear pass over plain numbers); a new width, or a layout still
// running down the document, reads every block again once.
class BlockLineIndex {
public:
    explicit BlockLineIndex(const QTextDocument* document) : document_(document) {}

    void invalidateAll() { allDirty_ = true; }
    // From QTextDocument::contentsChange.
    void contentsChanged(int from, int charsRemoved, int charsAdded);
    // From the layout's documentSizeChanged: the document's width, and whether the layout is
    // still working its way down a newly shown or re-wrapped document.
    void sizeChanged(double width, bool layoutRunning);

    // Lines in the blocks before block `blockNumber`.
    int linesBefore(int blockNumber);
    int totalLines();
    // The number of the block that holds line `line` (0-based); -1 past the last line.
    int blockOfLine(int line);

    // Lines of one block as laid out (a block not laid out yet counts as one line).
    static int linesIn(const QTextBlock& block);
    // Whether the layout has reached the block yet (a long document is laid out a piece at a
    // time after it is shown, from the top down).
    static bool laidOut(const QTextBlock& block);
    // Lays out the rest of a short document at once, so its line numbers are final; a long one
    // is left to lay itself out as the window runs, which would otherwise stop for seconds.
    static void finishLayoutIfShort(const QTextDocument& document);

private:
    void update();
    void buildTree();
    void add(int index, int delta);
    int prefix(int count) const; // lines in blocks [0, count)

    const QTextDocument* document_;
    bool allDirty_ = true;
    bool treeStale_ = false; // counts spliced in or out; sums to be rebuilt from them
    double width_ = -1;
    bool layoutWasRunning_ = false;
    std::vector<int> lines_; // per block
    std::vector<int> tree_;  // Fenwick tree over lines_, 1-based
    std::vector<int> dirty_; // block numbers to re-read
};

} // namespace qm::platform
