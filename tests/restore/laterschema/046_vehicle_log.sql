-- A table whose rows the database numbers itself, from a sequence of the schema the table stands in.
--@postgres
CREATE TABLE M_TBL_VEHICLE_LOG (
    LOG_ID BIGSERIAL PRIMARY KEY,
    VEH_ID VARCHAR(20) NOT NULL
);
