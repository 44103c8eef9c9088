/*
 * Builds a status label above a centred Cancel button. Both Cancel and closing the window go
 * through reject, which only records the request, disables the button and emits cancelPressed.
 */
#include "report_status_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "report_settings.h"

namespace corvane {

ReportStatusDialog::ReportStatusDialog(const QString& title, QWidget* parent) : QDialog(parent) {
    setWindowTitle(title);
    setModal(false);
    status_ = new QLabel(this);
    status_->setMinimumWidth(260);
    cancel_ = new QPushButton(tr("Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status_);
    layout->addLayout(buttons);
    connect(cancel_, &QPushButton::clicked, this, &ReportStatusDialog::reject);
}

// QDialog::reject is not called, so the window stays visible. After the first request the guard
// returns early, so cancelPressed is emitted at most once.
void ReportStatusDialog::reject() {
    // Closing the window cancels the job as well; the job closes the window itself.
    if (cancelRequested_) return;
    cancelRequested_ = true;
    cancel_->setEnabled(false);
    emit cancelPressed();
}

void ReportStatusDialog::showStatus(const QString& format, int page) {
    // The page number is put into the format by formatReportStatus.
    status_->setText(formatReportStatus(format, page));
}

QString ReportStatusDialog::statusText() const {
    return status_->text();
}

}  // namespace corvane
