#pragma once

#include <QList>
#include <QRectF>
#include <QVariantMap>

#include "report/MemoryPipeline.h"
#include "report/Report.h"
#include "report/ReportError.h"
#include "report/TextComponents.h"

/// A report of `pages` A4 pages, one row each; counts its runs and, while `failure` is set, fails with it.
struct PagedReport {
    explicit PagedReport(int pages)
    {
        QList<QVariantMap> rows;
        for (int n = 1; n <= pages; ++n)
            rows.append(QVariantMap{{"N", n}});
        pipeline.setRows(rows);
        report.setPipeline(&pipeline);
        report.addGroup(QStringLiteral("N")).setNewPage(true);
        report.detail().setHeight(5);
        report.detail().add<report::DBText>(QString(), QStringLiteral("N")).setGeometry(QRectF(0, 0, 20, 5));
        report.setBeforePrint([this] {
            ++runs;
            if (!failure.isEmpty())
                throw report::ReportError(failure);
        });
    }
    report::MemoryPipeline pipeline;
    report::Report report;
    int runs = 0;
    QString failure;
};
