#pragma once

#include "lists/consultaListas.h"

#include <QList>
#include <QString>
#include <QStringView>

class Sesion;

// What the lists of stored impresos read. Each form folder describes its lists beside its tables
// (catalogoImpresos::Lista::definicion), with the aids below; registrar() registers them, each over
// the history table of its impreso, where the lists ask for them.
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

// Registers the impresos' lists: for each print's list, under its sub-type where the history table
// tells its kinds apart, else under none. The program does it for its session at start-up, after the catalogue
// is declared.
void registrar(Sesion& sesion);

} // namespace listasImpresos
