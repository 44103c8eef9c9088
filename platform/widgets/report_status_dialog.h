#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace corvane {

// The "Report Status" window of a running job. It is not modal: the job's loop lets pending
// user-interface messages run and the user may press Cancel at any time.
class ReportStatusDialog : public QDialog {
    Q_OBJECT
public:
    ReportStatusDialog(const QString& title, QWidget* parent = nullptr);

    // Shows the status format with "%p" replaced by the page number.
    void showStatus(const QString& format, int page);
    QString statusText() const;
    bool cancelRequested() const { return cancelRequested_; }
    QPushButton* cancelButton() const { return cancel_; }

    void reject() override;

signals:
    void cancelPressed();

private:
    QLabel* status_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool cancelRequested_ = false;
};

}  // namespace corvane
