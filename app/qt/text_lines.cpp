/*
 * Serves a shared text to a view row by row: setText records only where each line starts, and
 * line() cuts a row out on demand.
 */
#include "app/qt/text_lines.h"

#include <utility>

namespace vendaro {

TextLines::TextLines(QObject* parent) : QAbstractListModel(parent) {}

void TextLines::setText(std::shared_ptr<const std::string> text) {
    beginResetModel();
    text_ = std::move(text);
    starts_.clear();
    std::size_t at = 0;
    // A final newline opens no extra row: "a\nb\n" gives the starts 0 and 2, and an empty text has
    // no rows.
    while (at < text_->size()) {
        starts_.push_back(at);
        const std::size_t end = text_->find('\n', at);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    endResetModel();
}

// The result points into text_, so don't keep it past the next setText; row must be below
// rowCount().
std::string_view TextLines::line(int row) const {
    const std::size_t from = starts_[static_cast<std::size_t>(row)];
    std::size_t to = text_->find('\n', from);
    if (to == std::string::npos) to = text_->size();
    return std::string_view(*text_).substr(from, to - from);
}

int TextLines::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(starts_.size());
}

QVariant TextLines::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
    const std::string_view l = line(index.row());
    return QString::fromUtf8(l.data(), static_cast<qsizetype>(l.size()));
}

}  // namespace vendaro
