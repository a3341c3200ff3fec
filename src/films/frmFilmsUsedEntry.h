// frmFilmsUsedEntry: "Films Used Editing", the correction of a request's eight
// film counts, with the film stock lines of the site that posts them.
#pragma once

#include "films/FilmCorrectionForm.h"

class frmFilmsUsedEntry : public films::FilmCorrectionForm
{
    Q_OBJECT
public:
    explicit frmFilmsUsedEntry(QWidget *parent = nullptr);

    // The counts the grid gives as Save reads them; none, after saying so,
    // when a count does not fit.
    std::optional<std::array<int, 8>> gridCounts();

protected:
    std::optional<db::Row> loadRequest() override;
    void requestLoaded(const db::Row &request) override;
    bool savesHere() const override { return true; }
    bool save(const QList<films::FilmStockLine> &stockLines) override;
};
