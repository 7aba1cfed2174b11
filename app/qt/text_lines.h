#pragma once

#include <QAbstractListModel>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vendaro {

// The lines of a text, made into rows only as a view asks for them.
class TextLines : public QAbstractListModel {
  public:
    explicit TextLines(QObject* parent);
    void setText(std::shared_ptr<const std::string> text);
    std::string_view line(int row) const;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

  private:
    std::shared_ptr<const std::string> text_ = std::make_shared<const std::string>();
    std::vector<std::size_t> starts_;
};

}  // namespace vendaro
