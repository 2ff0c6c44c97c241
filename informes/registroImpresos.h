#pragma once

#include "base/partesSesion.h"

#include <QHash>
#include <QList>
#include <QString>

// What the reports of one session read, by impreso code: the print table whose rows the report
// itself shows, and its sub-reports, each with the statement of the rows it prints. The impreso
// catalogue fills one for the session while it is wired and provides it in the session's parts;
// the windows and routines that print an impreso are given it by the wiring, and hand it to the
// print order (modInformes). The tables and statements come from the program itself, never from
// what a user typed.
class RegistroImpresos
{
public:
    // A sub-report of a report code and the statement of the rows it prints.
    struct Subinforme
    {
        QString nombre;
        QString sql;
    };

    struct DatosDeInforme
    {
        QString tablaPrincipal;
        QList<Subinforme> subinformes;
    };

    // The wiring: the impreso catalogue provides the session's registry once it is filled; whoever
    // prints an impreso asks for it and hands it to its windows and routines. A session whose
    // wiring asks for it and never provides it stops at start-up (PartesSesion::comprobar).
    static void proveer(PartesSesion& partes, RegistroImpresos registro);
    static PartesSesion::Requerida<RegistroImpresos> requerido(PartesSesion& partes);

    // Registers what the report code codigo ("A2", "B1", …) reads, replacing what it read before.
    void registrar(const QString& codigo, DatosDeInforme datos);
    // What codigo (compared exactly) reads, or nullptr when no one registered it.
    const DatosDeInforme* buscar(const QString& codigo) const;

private:
    QHash<QString, DatosDeInforme> m_datos;
};
