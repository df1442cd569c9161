#include "platform/rich_text/block_line_index.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace qm::platform {

int BlockLineIndex::linesIn(const QTextBlock& block)
{
    const QTextLayout* l = block.layout();
    return l && l->lineCount() > 0 ? l->lineCount() : 1;
}

bool BlockLineIndex::laidOut(const QTextBlock& block)
{
    const QTextLayout* l = block.layout();
    return l && l->lineCount() > 0;
}

void BlockLineIndex::finishLayoutIfShort(const QTextDocument& document)
{
    // About a twentieth of a second of layout.
    constexpr int kShortDocumentCharacters = 200000;
    if (document.characterCount() <= kShortDocumentCharacters)
        document.documentLayout()->documentSize();
}

void BlockLineIndex::contentsChanged(int from, int /*charsRemoved*/, int charsAdded)
{
    if (allDirty_)
        return;
    const int first = document_->findBlock(from).blockNumber();
    const int last = document_->findBlock(from + charsAdded).blockNumber();
    const int oldCount = static_cast<int>(lines_.size());
    const int delta = document_->blockCount() - oldCount;
    // Blocks first..last now stand where blocks first..last - delta stood.
    const int oldLast = last - delta;
    if (first < 0 || last < first || oldLast < first - 1 || oldLast >= oldCount) {
        allDirty_ = true;
        return;
    }
    if (delta != 0) {
        // Blocks added or removed: splice their counts in or out and rebuild the tree from the
        // counts (plain sums, no layout read), so Enter costs the same at any length.
        lines_.erase(lines_.begin() + first, lines_.begin() + oldLast + 1);
        lines_.insert(lines_.begin() + first, static_cast<std::size_t>(last - first + 1), 0);
        treeStale_ = true;
        // Blocks marked before keep their marks under their new numbers.
        for (int& n : dirty_) {
            if (n > oldLast)
                n += delta;
            else if (n >= first)
                n = first;
        }
    } else if (last - first > 64) {
        allDirty_ = true;
        return;
    }
    for (int n = first; n <= last; ++n)
        dirty_.push_back(n);
}

void BlockLineIndex::sizeChanged(double width, bool layoutRunning)
{
    // A new width changes the lines of any block, and a layout still running lays out blocks
    // nobody edited; otherwise only the edited blocks (already marked) changed.
    if (width != width_ || layoutRunning || layoutWasRunning_)
        allDirty_ = true;
    width_ = width;
    layoutWasRunning_ = layoutRunning;
}

void BlockLineIndex::add(int index, int delta)
{
    for (int i = index + 1; i < static_cast<int>(tree_.size()); i += i & -i)
        tree_[static_cast<std::size_t>(i)] += delta;
}

int BlockLineIndex::prefix(int count) const
{
    int sum = 0;
    for (int i = count; i > 0; i -= i & -i)
        sum += tree_[static_cast<std::size_t>(i)];
    return sum;
}

void BlockLineIndex::update()
{
    // Lays out whatever is still waiting; that may report a new size and so dirty everything.
    finishLayoutIfShort(*document_);
    if (allDirty_ || document_->blockCount() != static_cast<int>(lines_.size())) {
        const int n = document_->blockCount();
        lines_.assign(static_cast<std::size_t>(n), 0);
        int i = 0;
        for (QTextBlock b = document_->begin(); b.isValid() && i < n; b = b.next(), ++i)
            lines_[static_cast<std::size_t>(i)] = linesIn(b);
        buildTree();
        dirty_.clear();
        allDirty_ = false;
        return;
    }
    for (const int n : dirty_) {
        const QTextBlock b = document_->findBlockByNumber(n);
        if (!b.isValid())
            continue;
        const int now = linesIn(b);
        const int delta = now - lines_[static_cast<std::size_t>(n)];
        if (delta != 0) {
            lines_[static_cast<std::size_t>(n)] = now;
            if (!treeStale_)
                add(n, delta);
        }
    }
    dirty_.clear();
    if (treeStale_)
        buildTree();
}

void BlockLineIndex::buildTree()
{
    const int n = static_cast<int>(lines_.size());
    tree_.assign(static_cast<std::size_t>(n) + 1, 0);
    // Linear build: each node passes its sum up to its parent.
    for (int k = 1; k <= n; ++k) {
        tree_[static_cast<std::size_t>(k)] += lines_[static_cast<std::size_t>(k - 1)];
        const int parent = k + (k & -k);
        if (parent <= n)
            tree_[static_cast<std::size_t>(parent)] += tree_[static_cast<std::size_t>(k)];
    }
    treeStale_ = false;
}

int BlockLineIndex::linesBefore(int blockNumber)
{
    update();
    return prefix(std::clamp(blockNumber, 0, static_cast<int>(lines_.size())));
}

int BlockLineIndex::totalLines()
{
    update();
    return prefix(static_cast<int>(lines_.size()));
}

int BlockLineIndex::blockOfLine(int line)
{
    update();
    if (line < 0)
        return -1;
    // The largest count whose prefix is <= line is the block holding it.
    const int n = static_cast<int>(lines_.size());
    int pos = 0;
    int remaining = line;
    int step = 1;
    while (step * 2 <= n)
        step *= 2;
    for (; step > 0; step /= 2) {
        const int next = pos + step;
        if (next <= n && tree_[static_cast<std::size_t>(next)] <= remaining) {
            pos = next;
            remaining -= tree_[static_cast<std::size_t>(next)];
        }
    }
    return pos < n ? pos : -1;
}

} // namespace qm::platform
