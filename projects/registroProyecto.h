#pragma once

#include "base/propietariosRegistros.h"
#include "projects/datosProyectos.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

// The project as its window edits it, each field bound to the box that shows it: the stored
// columns, the people the project names by their codes, and the names the person boxes show
// beside them (shown, never compared: the codes are). The architects and authors are the
// architects tab's.
struct RegistroProyecto
{
    QString trabajo;
    QString emplazamiento;
    QString municipio;
    QString provincia;
    QString numExpediente;
    // The dates as their boxes show them, unfilled places included ("1_/05/2005"), so that a date
    // half typed is a change too; the save reads the date from them.
    QString fechaVisado;
    QString fechaFinDeObra;
    // The stored dates that read as no date, shown and written back as they are while their box
    // shows them (datosProyectos::Proyecto::guardados).
    ValoresGuardados guardados;
    std::array<bool, 4> fases {};
    QString notas;

    std::optional<qint32> codigoCliente;
    QString cliente;
    std::optional<qint32> codigoRepresentante;
    QString representante;
    QString representacion;
    QList<qint32> aparejadores;
    QString nombresAparejadores;
    QList<qint32> constructores;
    QString nombresConstructores;
    std::optional<qint32> codigoCoordinadorSyS;
    QString coordinadorSyS;

    // The stored columns of a project as the window shows them; its people are read apart.
    static RegistroProyecto de(const datosProyectos::Proyecto& proyecto);
    // The columns to store: a date that is not whole and existing is none. The own company is the
    // architects tab's to set.
    datosProyectos::Proyecto proyecto() const;
    // The people the record names besides the architects tab's, with the names their boxes show,
    // for the save to check that each still exists.
    QList<RegistroCitado> citados() const;
};
