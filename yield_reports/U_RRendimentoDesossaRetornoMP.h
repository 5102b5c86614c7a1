#pragma once

#include "U_RRendimentoDesossa.h"

/// "Rendimento Desossa" with raw-material return: the report of TF_RRendimentoDesossa with the returned
/// weight of each production-order entry netted once, shown beside the gross weight, and the returned
/// products listed under every raw-material block (Q_RetornoMP). Filters, searches and run are the base's.
class TF_RRendimentoDesossaRetornoMP : public TF_RRendimentoDesossa {
    Q_OBJECT
public:
    explicit TF_RRendimentoDesossaRetornoMP(QWidget* owner = nullptr);

    /// The returned products of the entries that Q_Relatorio reads, opened once per run right after it;
    /// it stays open after the preview until the next run.
    db::Query* Q_RetornoMP;

    U_RRendimentoDesossaLayout::Dados DadosRelatorio() const override;

protected:
    /// Q_RetornoMP closed and opened. A returned product whose code is not a number stops the run with a
    /// message that says so.
    void RelatorioAberto() override;
};

extern TF_RRendimentoDesossaRetornoMP* F_RRendimentoDesossaRetornoMP;
