#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace corvane {

// A captioned group of radio buttons read and written by item index; -1 while none is chosen.
// It is one tab stop, on the chosen item.
class RadioGroup : public QGroupBox {
    Q_OBJECT

public:
    RadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);

    int itemIndex() const;
    void setItemIndex(int index);  // an index outside the items changes nothing
    int count() const;
    QRadioButton* item(int index) const;

private:
    void placeTabStop();

    QButtonGroup* buttons_;
};

}  // namespace corvane
