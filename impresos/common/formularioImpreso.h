#pragma once

#include "impresos/common/ventanaImpreso.h"

#include <optional>

// What a form's data file offers the frame for its record: the stored impreso clave (nullopt
// when there is none), and the store of its history row, a new one when clave is nullopt (false
// when the row clave no longer exists; failures throw platform::Error).
template<typename Registro> struct AlmacenRegistro
{
    std::optional<Registro> (*leer)(platform::db::Connection& conexion, qint32 clave);
    bool (*guardarHistorico)(platform::db::Connection& conexion, const Registro& registro, std::optional<qint32> clave);
};

// An impreso window whose fields are one record with the chosen project (codProyecto, proyecto),
// kept in the band: the load reads the record through its data file, shows it and sets the band;
// the store writes it back, a new row for a new impreso. The form declares its boxes bound to
// m_registro, its checks and its print (guardarDatosTemporal over registro()).
template<typename Registro> class FormularioImpreso : public VentanaImpreso
{
protected:
    FormularioImpreso(Descripcion descripcion, AlmacenRegistro<Registro> almacen, QWidget* parent)
        : VentanaImpreso(std::move(descripcion), parent)
        , m_almacen(almacen)
    { }

    // The footer row laid out in twips (colocarPie), its boxes bound to the record's place and date.
    void crearPieVinculado(QWidget* padre, int indice, int arriba, int anchoFecha = AnchoFechaPie)
    {
        colocarPie(padre, indice, arriba, anchoFecha);
        vinculos().texto(txt_Lugar, m_registro.lugar);
        vinculos().texto(txt_Fecha, m_registro.fecha);
    }

    // The record as it is to be stored and printed: the boxes' fields with the band's project.
    Registro registro() const
    {
        Registro datos = m_registro;
        datos.codProyecto = codigoProyecto();
        datos.proyecto = tituloProyecto();
        return datos;
    }

    bool cargarRegistro(platform::db::Connection& conexion) override
    {
        const std::optional<Registro> datos = m_almacen.leer(conexion, Clave);
        if (!datos)
            return false;
        establecerProyecto(datos->codProyecto, datos->proyecto);
        m_registro = *datos;
        mostrarRegistro();
        return true;
    }

    bool guardarDatosHistorico(platform::db::Connection& conexion) override
    {
        return m_almacen.guardarHistorico(conexion, registro(), esAlta() ? std::nullopt : std::optional<qint32>(Clave));
    }

    // What the boxes show; the project is the band's.
    Registro m_registro;

private:
    AlmacenRegistro<Registro> m_almacen;
};
