// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/club/ClubSchema.h"

#include "championship/ClubSchemaVersion.h"

#include <array>

namespace equilo {

namespace {

// Version 1. Tables are readable by their owner only; the machines' role
// gets USAGE on the schema and EXECUTE on the game's functions, which run
// as the owner (SECURITY DEFINER) with a fixed search_path. A password is
// kept as the SHA-256 of the Argon2id key the client derives from it.
constexpr std::string_view kVersion1 = R"sql(
CREATE SCHEMA equilo;
REVOKE ALL ON SCHEMA equilo FROM PUBLIC;

CREATE TABLE equilo.schema_version (
    only_row boolean PRIMARY KEY DEFAULT true CHECK (only_row),
    version integer NOT NULL
);
INSERT INTO equilo.schema_version (version) VALUES (1);

CREATE TABLE equilo.club (
    only_row boolean PRIMARY KEY DEFAULT true CHECK (only_row),
    name text NOT NULL
);

CREATE TABLE equilo.player (
    id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    login text NOT NULL UNIQUE CHECK (octet_length(login) BETWEEN 1 AND 256),
    salt bytea NOT NULL CHECK (octet_length(salt) = 16),
    ops_limit bigint NOT NULL,
    mem_limit bigint NOT NULL,
    verifier bytea NOT NULL CHECK (octet_length(verifier) = 32),
    score integer NOT NULL DEFAULT 0,
    caught integer NOT NULL DEFAULT 0,
    victories integer NOT NULL DEFAULT 0,
    defeats integer NOT NULL DEFAULT 0,
    tribunals integer NOT NULL DEFAULT 0,
    registered_at timestamptz NOT NULL DEFAULT now()
);

CREATE TABLE equilo.session (
    token_hash bytea PRIMARY KEY,
    player_id bigint NOT NULL REFERENCES equilo.player ON DELETE CASCADE,
    created_at timestamptz NOT NULL DEFAULT now()
);

CREATE TABLE equilo.result (
    id uuid PRIMARY KEY,
    player_id bigint NOT NULL REFERENCES equilo.player ON DELETE CASCADE,
    outcome smallint NOT NULL CHECK (outcome BETWEEN 0 AND 2),
    caught integer NOT NULL CHECK (caught >= 0),
    match_score integer NOT NULL CHECK (match_score >= 0),
    was_record boolean NOT NULL,
    recorded_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX result_player ON equilo.result (player_id);

CREATE FUNCTION equilo.club_info(OUT club_name text, OUT schema_version integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = equilo, pg_temp
AS $$ SELECT c.name, v.version FROM equilo.club c CROSS JOIN equilo.schema_version v $$;

CREATE FUNCTION equilo.password_salt(p_login text)
RETURNS TABLE (salt bytea, ops_limit bigint, mem_limit bigint)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = equilo, pg_temp
AS $$ SELECT p.salt, p.ops_limit, p.mem_limit FROM equilo.player p WHERE p.login = p_login $$;

-- The cost bounds match what clients accept (libsodium's minimum up to four
-- times its interactive limits), so no account can ask clients to freeze.
CREATE FUNCTION equilo.register_player(p_login text, p_salt bytea, p_ops bigint, p_mem bigint, p_key bytea)
RETURNS text
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = equilo, pg_temp
AS $$
BEGIN
    IF p_login IS NULL OR octet_length(p_login) NOT BETWEEN 1 AND 256 OR p_login ~ '[[:cntrl:]]'
       OR octet_length(p_salt) IS DISTINCT FROM 16 OR octet_length(p_key) IS DISTINCT FROM 32
       OR p_ops IS NULL OR p_ops NOT BETWEEN 1 AND 8 OR p_mem IS NULL OR p_mem NOT BETWEEN 8192 AND 268435456 THEN
        RETURN 'invalid';
    END IF;
    INSERT INTO equilo.player (login, salt, ops_limit, mem_limit, verifier)
    VALUES (p_login, p_salt, p_ops, p_mem, sha256(p_key))
    ON CONFLICT (login) DO NOTHING;
    IF FOUND THEN
        RETURN 'registered';
    END IF;
    RETURN 'taken';
END
$$;

-- A session is 32 random bytes the client keeps; the server keeps its hash.
CREATE FUNCTION equilo.log_in(p_login text, p_key bytea)
RETURNS TABLE (status text, session bytea, score integer, caught integer, victories integer,
               defeats integer, tribunals integer)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = equilo, pg_temp
AS $$
DECLARE
    found_player equilo.player%ROWTYPE;
    token bytea;
BEGIN
    SELECT * INTO found_player FROM equilo.player p WHERE p.login = p_login;
    IF NOT FOUND THEN
        RETURN QUERY SELECT 'unknown'::text, NULL::bytea, 0, 0, 0, 0, 0;
        RETURN;
    END IF;
    IF p_key IS NULL OR sha256(p_key) <> found_player.verifier THEN
        RETURN QUERY SELECT 'wrong'::text, NULL::bytea, 0, 0, 0, 0, 0;
        RETURN;
    END IF;
    token := uuid_send(gen_random_uuid()) || uuid_send(gen_random_uuid());
    INSERT INTO equilo.session (token_hash, player_id) VALUES (sha256(token), found_player.id);
    RETURN QUERY SELECT 'ok'::text, token, found_player.score, found_player.caught, found_player.victories,
                        found_player.defeats, found_player.tribunals;
END
$$;

-- One result, counted once however often it is sent: the player's row is
-- locked first, so results of one player are applied one after another and
-- a resend waits for the first and then finds its id.
CREATE FUNCTION equilo.record_result(p_session bytea, p_id uuid, p_outcome integer, p_caught integer,
                                     p_score integer)
RETURNS TABLE (status text, was_record boolean)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = equilo, pg_temp
AS $$
DECLARE
    owner_id bigint;
    best integer;
    raised boolean;
BEGIN
    SELECT s.player_id INTO owner_id FROM equilo.session s WHERE s.token_hash = sha256(p_session);
    IF NOT FOUND THEN
        RETURN QUERY SELECT 'unauthorized'::text, false;
        RETURN;
    END IF;
    IF p_id IS NULL OR p_outcome IS NULL OR p_outcome NOT BETWEEN 0 AND 2 OR p_caught IS NULL OR p_caught < 0
       OR p_score IS NULL OR p_score < 0 THEN
        RETURN QUERY SELECT 'invalid'::text, false;
        RETURN;
    END IF;
    SELECT p.score INTO best FROM equilo.player p WHERE p.id = owner_id FOR UPDATE;
    raised := p_outcome = 0 AND p_score > best;
    INSERT INTO equilo.result (id, player_id, outcome, caught, match_score, was_record)
    VALUES (p_id, owner_id, p_outcome, p_caught, p_score, raised)
    ON CONFLICT (id) DO NOTHING;
    IF NOT FOUND THEN
        RETURN QUERY SELECT 'duplicate'::text, r.was_record FROM equilo.result r WHERE r.id = p_id;
        RETURN;
    END IF;
    UPDATE equilo.player p SET
        victories = p.victories + (p_outcome = 0)::integer,
        defeats = p.defeats + (p_outcome = 1)::integer,
        tribunals = p.tribunals + (p_outcome = 2)::integer,
        caught = LEAST(p.caught::bigint + CASE WHEN p_outcome = 0 THEN p_caught ELSE 0 END, 2147483647)::integer,
        score = CASE WHEN raised THEN p_score ELSE p.score END
    WHERE p.id = owner_id;
    RETURN QUERY SELECT 'recorded'::text, raised;
END
$$;

CREATE FUNCTION equilo.championship_table()
RETURNS TABLE (login text, score integer, caught integer, victories integer, defeats integer,
               tribunals integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = equilo, pg_temp
AS $$ SELECT p.login, p.score, p.caught, p.victories, p.defeats, p.tribunals FROM equilo.player p ORDER BY p.id $$;

-- Administrator's functions: never granted to the machines' role.
CREATE FUNCTION equilo.forget_sessions(p_login text)
RETURNS integer
LANGUAGE sql VOLATILE SET search_path = equilo, pg_temp
AS $$ WITH gone AS (DELETE FROM equilo.session s USING equilo.player p
                    WHERE s.player_id = p.id AND p.login = p_login RETURNING 1)
      SELECT count(*)::integer FROM gone $$;

-- Creates the machines' role when it does not exist (with the given SCRAM
-- verifier as its password, or none) and grants it the game's functions.
CREATE FUNCTION equilo.grant_machines(p_role text, p_password_verifier text)
RETURNS void
LANGUAGE plpgsql VOLATILE SET search_path = equilo, pg_temp
AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = p_role) THEN
        EXECUTE format('CREATE ROLE %I LOGIN NOINHERIT', p_role);
    END IF;
    IF p_password_verifier IS NOT NULL THEN
        EXECUTE format('ALTER ROLE %I PASSWORD %L', p_role, p_password_verifier);
    END IF;
    EXECUTE format('GRANT USAGE ON SCHEMA equilo TO %I', p_role);
    EXECUTE format('GRANT EXECUTE ON FUNCTION equilo.club_info(), equilo.password_salt(text),'
                   ' equilo.register_player(text, bytea, bigint, bigint, bytea), equilo.log_in(text, bytea),'
                   ' equilo.record_result(bytea, uuid, integer, integer, integer),'
                   ' equilo.championship_table() TO %I', p_role);
END
$$;

REVOKE EXECUTE ON ALL FUNCTIONS IN SCHEMA equilo FROM PUBLIC;
)sql";

constexpr std::array<std::string_view, 1> kSteps = {kVersion1};
static_assert(kSteps.size() == kClubSchemaVersion, "one step per schema version");

} // namespace

std::span<const std::string_view> clubSchemaSteps() { return kSteps; }

} // namespace equilo
