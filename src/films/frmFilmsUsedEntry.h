// frmFilmsUsedEntry: "Films Used Editing", the correction of a request's eight
// film counts, with the film stock of the site that keeps it.
#pragma once

#include "films/FilmCorrectionForm.h"

class frmFilmsUsedEntry : public films::FilmCorrectionForm
{
    Q_OBJECT
public:
    explicit frmFilmsUsedEntry(QWidget *parent = nullptr);

protected:
    std::optional<db::Row> loadRequest() override;
    void requestLoaded(const db::Row &request) override;
    bool savesHere() const override { return true; }
    void save(const QList<int> &counts, const std::optional<films::FilmStock> &stock) override;
};
