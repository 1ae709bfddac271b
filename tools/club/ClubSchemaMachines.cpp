// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/club/ClubSchema.h"

namespace equilo {

// Each machine logs in as a role of its own, a member of the club's group of
// machines (a NOLOGIN role the club names): the group holds exactly the
// right to call the game's functions, so that a machine changes nothing but
// its own role and one machine's connections, password or settings never
// reach another's. The functions below are the administrator's and are
// never granted to the machines.
extern const std::string_view kMachinesStep = R"sql(
ALTER TABLE equilo.club ADD COLUMN machines_group text
    CHECK (octet_length(machines_group) BETWEEN 1 AND 63);

DROP FUNCTION equilo.grant_machines(text, text);

-- Grants the group the schema and every SECURITY DEFINER function of it,
-- and takes back anything else, so that a step that adds a game's function
-- needs no list of its own. Only the group reaches the club's database.
CREATE FUNCTION equilo.grant_machines()
RETURNS void
LANGUAGE plpgsql VOLATILE SET search_path = equilo, pg_temp
AS $$
DECLARE
    machines text := (SELECT c.machines_group FROM equilo.club c);
    routine record;
BEGIN
    IF machines IS NULL THEN
        RAISE EXCEPTION 'the club names no group of machines';
    END IF;
    EXECUTE format('GRANT USAGE ON SCHEMA equilo TO %I', machines);
    -- A new function may be called by everybody until this is taken back.
    REVOKE EXECUTE ON ALL FUNCTIONS IN SCHEMA equilo FROM PUBLIC;
    FOR routine IN SELECT p.oid::regprocedure AS signature, p.prosecdef AS definer
                   FROM pg_proc p WHERE p.pronamespace = 'equilo'::regnamespace LOOP
        IF routine.definer THEN
            EXECUTE format('GRANT EXECUTE ON ROUTINE %s TO %I', routine.signature, machines);
        ELSE
            EXECUTE format('REVOKE EXECUTE ON ROUTINE %s FROM %I', routine.signature, machines);
        END IF;
    END LOOP;
    EXECUTE format('REVOKE ALL ON ALL TABLES IN SCHEMA equilo FROM %I', machines);
    EXECUTE format('REVOKE ALL ON ALL SEQUENCES IN SCHEMA equilo FROM %I', machines);
    EXECUTE format('REVOKE ALL ON DATABASE %I FROM PUBLIC', current_database());
    EXECUTE format('GRANT CONNECT ON DATABASE %I TO %I', current_database(), machines);
END
$$;

-- Makes the group of machines (it must not exist: a club never takes over a
-- role it did not make) and names it in the club. The group logs in as
-- nobody and inherits nothing.
CREATE FUNCTION equilo.make_machines_group(p_group text)
RETURNS void
LANGUAGE plpgsql VOLATILE SET search_path = equilo, pg_temp
AS $$
BEGIN
    EXECUTE format('CREATE ROLE %I NOLOGIN NOINHERIT', p_group);
    UPDATE equilo.club SET machines_group = p_group;
END
$$;

-- The roles that reach the club other than through the group: the one role
-- every machine shared before the club knew its machines. Each becomes a
-- machine of its own (a member of the group) and keeps its password and its
-- connections; its own grants go, so that it holds exactly what the group
-- holds. Returns their names.
CREATE FUNCTION equilo.adopt_shared_roles()
RETURNS SETOF text
LANGUAGE plpgsql VOLATILE SET search_path = equilo, pg_temp
AS $$
DECLARE
    machines text := (SELECT c.machines_group FROM equilo.club c);
    shared text;
BEGIN
    FOR shared IN SELECT DISTINCT g.grantee::regrole::text
                  FROM pg_namespace n, aclexplode(n.nspacl) g
                  WHERE n.nspname = 'equilo' AND g.grantee <> n.nspowner AND g.grantee <> 0
                    AND g.grantee <> quote_ident(machines)::regrole
                  ORDER BY 1 LOOP
        EXECUTE format('GRANT %I TO %s', machines, shared);
        -- It was made NOINHERIT, and would hold none of the group's rights.
        -- Inheriting gives it nothing it could not take by SET ROLE already.
        EXECUTE format('ALTER ROLE %s INHERIT', shared);
        EXECUTE format('REVOKE ALL ON SCHEMA equilo FROM %s', shared);
        EXECUTE format('REVOKE ALL ON ALL FUNCTIONS IN SCHEMA equilo FROM %s', shared);
        RETURN NEXT shared;
    END LOOP;
END
$$;

-- A machine's own role: it logs in, inherits the group's right to call the
-- game's functions and nothing else, and holds at most p_limit connections.
CREATE FUNCTION equilo.add_machine(p_name text, p_password_verifier text, p_limit integer)
RETURNS void
LANGUAGE plpgsql VOLATILE SET search_path = equilo, pg_temp
AS $$
DECLARE
    machines text := (SELECT c.machines_group FROM equilo.club c);
BEGIN
    EXECUTE format('CREATE ROLE %I LOGIN INHERIT NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION'
                   ' NOBYPASSRLS CONNECTION LIMIT %s IN ROLE %I', p_name, p_limit, machines);
    IF p_password_verifier IS NOT NULL THEN
        EXECUTE format('ALTER ROLE %I PASSWORD %L', p_name, p_password_verifier);
    END IF;
END
$$;

-- The club's machines: the group's members, with their connection limits
-- and the connections they hold now.
CREATE FUNCTION equilo.machines()
RETURNS TABLE (name text, connection_limit integer, connections bigint, can_log_in boolean)
LANGUAGE sql STABLE SET search_path = equilo, pg_temp
AS $$ SELECT r.rolname::text, r.rolconnlimit,
             (SELECT count(*) FROM pg_stat_activity a WHERE a.usesysid = r.oid), r.rolcanlogin
      FROM pg_roles r JOIN pg_auth_members m ON m.member = r.oid
      JOIN equilo.club c ON m.roleid = quote_ident(c.machines_group)::regrole
      ORDER BY r.rolname $$;

-- The first half of a machine's removal: it can no longer log in. Only a
-- member of the group is a machine; any other role is left alone (false).
CREATE FUNCTION equilo.shut_out_machine(p_name text)
RETURNS boolean
LANGUAGE plpgsql VOLATILE SET search_path = equilo, pg_temp
AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM equilo.machines() m WHERE m.name = p_name) THEN
        RETURN false;
    END IF;
    EXECUTE format('ALTER ROLE %I NOLOGIN', p_name);
    RETURN true;
END
$$;

-- The second half, once its connections have ended: its role goes.
CREATE FUNCTION equilo.drop_machine(p_name text)
RETURNS boolean
LANGUAGE plpgsql VOLATILE SET search_path = equilo, pg_temp
AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM equilo.machines() m WHERE m.name = p_name) THEN
        RETURN false;
    END IF;
    EXECUTE format('DROP ROLE %I', p_name);
    RETURN true;
END
$$;

REVOKE EXECUTE ON ALL FUNCTIONS IN SCHEMA equilo FROM PUBLIC;
)sql";

} // namespace equilo
