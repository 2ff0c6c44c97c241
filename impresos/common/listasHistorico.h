#pragma once

#include "lists/consultaListas.h"

#include <QList>
#include <QString>
#include <QStringView>

// The aids a form folder describes the lists of its stored impresos with, beside its tables
// (declaracionImpresos::Lista::definicion); listasImpresos::registrar registers what they describe.
namespace listasImpresos {

// The list's rows of one history table: its key, its columns left to right and their captions.
consultaListas::DefinicionLista deHistorico(QStringView columnas, QList<Columna> encabezados);
// A stored impreso: its project name and footer date as search fields, sorted by project when no
// field is chosen; with a TIPODOC, only the rows of that kind of a table two impresos share.
consultaListas::DefinicionLista impreso(QStringView columnas, QList<Columna> encabezados, const QString& columnaFecha,
                                        QStringView ordenFecha, const QString& tipoDoc = {});
// The captions of the usual lists: project, place and date; and with the visa date.
QList<Columna> columnasProyectoLugarFecha();
QList<Columna> columnasConFechaVisado();

} // namespace listasImpresos
