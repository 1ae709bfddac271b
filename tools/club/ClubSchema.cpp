// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/club/ClubSchema.h"

#include "championship/ClubSchemaVersion.h"
#include "tools/club/ClubSchemaAccounts.h"
#include "tools/club/ClubSchemaSpeed.h"
#include "tools/club/ClubSchemaTowns.h"
#include "tools/club/ClubSchemaVerifier.h"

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

// Version 2: a result arrives with its replay and waits until the
// administrator's verifier has played the replay again; the championship
// (totals, the record test, the table) counts checked results only. The
// results of version 1 carry no replay and stay counted, as checked. A
// replay is at most 1 MiB (kClubMaxReplayBytes); the last 100 of each
// player and every record's are kept, and a waiting result keeps its own.
constexpr std::string_view kVersion2 = R"sql(
ALTER TABLE equilo.result
    ADD COLUMN number bigint GENERATED ALWAYS AS IDENTITY UNIQUE,
    ADD COLUMN check_state smallint NOT NULL DEFAULT 1 CHECK (check_state BETWEEN 0 AND 2),
    ADD COLUMN mismatch text CHECK (octet_length(mismatch) <= 1000),
    ADD COLUMN left_early boolean NOT NULL DEFAULT false,
    ADD COLUMN ticks bigint CHECK (ticks >= 0),
    ADD COLUMN played_at text CHECK (octet_length(played_at) <= 40),
    ADD COLUMN checked_at timestamptz;
-- 0 waiting, 1 checked, 2 refused; what version 1 counted stays counted.
ALTER TABLE equilo.result ALTER COLUMN check_state SET DEFAULT 0;
-- A match left with Esc (-1) is kept for the player's list and counts for nothing.
ALTER TABLE equilo.result DROP CONSTRAINT result_outcome_check;
ALTER TABLE equilo.result ADD CONSTRAINT result_outcome_check CHECK (outcome BETWEEN -1 AND 2);
CREATE INDEX result_player_number ON equilo.result (player_id, number);
CREATE INDEX result_waiting ON equilo.result (number) WHERE check_state = 0;
-- The table's mark: a waiting victory above the player's checked record.
CREATE INDEX result_waiting_victory ON equilo.result (player_id, match_score)
    WHERE check_state = 0 AND outcome = 0;

CREATE TABLE equilo.replay (
    result_id uuid PRIMARY KEY REFERENCES equilo.result ON DELETE CASCADE,
    body bytea NOT NULL CHECK (octet_length(body) <= 1048576)
);

-- Each checked match counts once: the verifier's fingerprint of the match
-- (its level, seed, keys and claims, without player and date).
CREATE TABLE equilo.counted_match (
    fingerprint bytea PRIMARY KEY CHECK (octet_length(fingerprint) = 32),
    result_id uuid NOT NULL REFERENCES equilo.result ON DELETE CASCADE
);

CREATE FUNCTION equilo.check_state_name(p_state smallint)
RETURNS text
LANGUAGE sql IMMUTABLE SET search_path = equilo, pg_temp
AS $$ SELECT CASE p_state WHEN 0 THEN 'waiting' WHEN 1 THEN 'checked' ELSE 'refused' END $$;

-- Drops the replays a player no longer needs: beyond his last 100 matches,
-- except a record's and a result's that still waits for its check.
CREATE FUNCTION equilo.prune_replays(p_player bigint)
RETURNS void
LANGUAGE sql VOLATILE SET search_path = equilo, pg_temp
AS $$ DELETE FROM equilo.replay rp USING equilo.result r
      WHERE rp.result_id = r.id AND r.player_id = p_player AND r.check_state <> 0
        AND NOT (r.check_state = 1 AND r.was_record)
        AND r.number < (SELECT coalesce(min(n.number), 0) FROM
                            (SELECT r2.number FROM equilo.result r2 WHERE r2.player_id = p_player
                             ORDER BY r2.number DESC LIMIT 100) n) $$;

DROP FUNCTION equilo.record_result(bytea, uuid, integer, integer, integer);

-- One result with its replay, kept once however often it is sent; it waits
-- for the verifier and counts for nothing until then.
CREATE FUNCTION equilo.record_result(p_session bytea, p_id uuid, p_outcome integer, p_caught integer,
                                     p_score integer, p_left boolean, p_ticks bigint, p_played_at text,
                                     p_replay bytea)
RETURNS TABLE (status text, was_record boolean, check_state text)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = equilo, pg_temp
AS $$
DECLARE
    owner_id bigint;
    kept equilo.result%ROWTYPE;
BEGIN
    SELECT s.player_id INTO owner_id FROM equilo.session s WHERE s.token_hash = sha256(p_session);
    IF NOT FOUND THEN
        RETURN QUERY SELECT 'unauthorized'::text, false, NULL::text;
        RETURN;
    END IF;
    IF p_id IS NULL OR p_outcome IS NULL OR p_outcome NOT BETWEEN -1 AND 2 OR p_caught IS NULL OR p_caught < 0
       OR p_score IS NULL OR p_score < 0 OR p_left IS NULL OR p_ticks IS NULL OR p_ticks < 0
       OR p_played_at IS NULL OR octet_length(p_played_at) > 40
       OR p_replay IS NULL OR octet_length(p_replay) > 1048576 THEN
        RETURN QUERY SELECT 'invalid'::text, false, NULL::text;
        RETURN;
    END IF;
    PERFORM 1 FROM equilo.player p WHERE p.id = owner_id FOR UPDATE;
    INSERT INTO equilo.result (id, player_id, outcome, caught, match_score, was_record, left_early, ticks,
                               played_at)
    VALUES (p_id, owner_id, p_outcome, p_caught, p_score, false, p_left, p_ticks, p_played_at)
    ON CONFLICT (id) DO NOTHING;
    IF NOT FOUND THEN
        SELECT * INTO kept FROM equilo.result r WHERE r.id = p_id AND r.player_id = owner_id;
        IF NOT FOUND THEN -- another player's id
            RETURN QUERY SELECT 'invalid'::text, false, NULL::text;
            RETURN;
        END IF;
        RETURN QUERY SELECT 'duplicate'::text, kept.was_record AND kept.check_state = 1,
                            equilo.check_state_name(kept.check_state);
        RETURN;
    END IF;
    IF octet_length(p_replay) > 0 THEN
        INSERT INTO equilo.replay (result_id, body) VALUES (p_id, p_replay);
    END IF;
    PERFORM equilo.prune_replays(owner_id);
    RETURN QUERY SELECT 'recorded'::text, false, 'waiting'::text;
END
$$;

-- The verifier's verdict on a waiting result it holds locked: a result that
-- holds counts now (the record test against the checked best), one that
-- does not is kept aside with its mismatch and never counts.
CREATE FUNCTION equilo.settle_result(p_id uuid, p_holds boolean, p_mismatch text, p_fingerprint bytea)
RETURNS TABLE (state text, mismatch text)
LANGUAGE plpgsql VOLATILE SET search_path = equilo, pg_temp
AS $$
DECLARE
    settled equilo.result%ROWTYPE;
    best integer;
    raised boolean;
    other uuid;
BEGIN
    SELECT * INTO settled FROM equilo.result r WHERE r.id = p_id AND r.check_state = 0;
    IF NOT FOUND THEN
        RETURN QUERY SELECT 'gone'::text, NULL::text;
        RETURN;
    END IF;
    SELECT p.score INTO best FROM equilo.player p WHERE p.id = settled.player_id FOR UPDATE;
    -- A match left with Esc counts for nothing, so it may come twice.
    IF p_holds AND settled.outcome >= 0 THEN
        INSERT INTO equilo.counted_match (fingerprint, result_id) VALUES (p_fingerprint, p_id)
        ON CONFLICT (fingerprint) DO NOTHING;
        IF NOT FOUND THEN
            SELECT c.result_id INTO other FROM equilo.counted_match c WHERE c.fingerprint = p_fingerprint;
            p_holds := false;
            p_mismatch := 'match: the same match already counted as result ' || other::text;
        END IF;
    END IF;
    IF NOT p_holds THEN
        UPDATE equilo.result r SET check_state = 2, checked_at = now(),
            mismatch = left(coalesce(p_mismatch, 'refused'), 500)
        WHERE r.id = p_id;
        PERFORM equilo.prune_replays(settled.player_id);
        RETURN QUERY SELECT 'refused'::text, left(coalesce(p_mismatch, 'refused'), 500);
        RETURN;
    END IF;
    raised := settled.outcome = 0 AND settled.match_score > best;
    UPDATE equilo.result r SET check_state = 1, was_record = raised, checked_at = now() WHERE r.id = p_id;
    UPDATE equilo.player p SET
        victories = p.victories + (settled.outcome = 0)::integer,
        defeats = p.defeats + (settled.outcome = 1)::integer,
        tribunals = p.tribunals + (settled.outcome = 2)::integer,
        caught = LEAST(p.caught::bigint + CASE WHEN settled.outcome = 0 THEN settled.caught ELSE 0 END,
                       2147483647)::integer,
        score = CASE WHEN raised THEN settled.match_score ELSE p.score END
    WHERE p.id = settled.player_id;
    PERFORM equilo.prune_replays(settled.player_id);
    RETURN QUERY SELECT 'checked'::text, NULL::text;
END
$$;

DROP FUNCTION equilo.championship_table();

-- Checked figures only; record_waiting: a waiting victory would beat the
-- player's checked record.
CREATE FUNCTION equilo.championship_table()
RETURNS TABLE (login text, score integer, caught integer, victories integer, defeats integer,
               tribunals integer, record_waiting boolean)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = equilo, pg_temp
AS $$ SELECT p.login, p.score, p.caught, p.victories, p.defeats, p.tribunals,
             EXISTS (SELECT 1 FROM equilo.result r WHERE r.player_id = p.id AND r.check_state = 0
                     AND r.outcome = 0 AND r.match_score > p.score)
      FROM equilo.player p ORDER BY p.id $$;

-- The logged-in player's last matches that have their replay, newest first.
CREATE FUNCTION equilo.recent_matches(p_session bytea)
RETURNS TABLE (number bigint, played_at text, outcome integer, left_early boolean, caught integer,
               score integer, ticks bigint, was_record boolean, check_state text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = equilo, pg_temp
AS $$ SELECT r.number,
             coalesce(r.played_at, to_char(r.recorded_at AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS"Z"')),
             r.outcome, r.left_early, r.caught, r.match_score, coalesce(r.ticks, 0),
             r.was_record AND r.check_state = 1, equilo.check_state_name(r.check_state)
      FROM equilo.session s
      JOIN equilo.result r ON r.player_id = s.player_id
      JOIN equilo.replay rp ON rp.result_id = r.id
      WHERE s.token_hash = sha256(p_session)
      ORDER BY r.number DESC LIMIT 100 $$;

-- One of the logged-in player's own replays.
CREATE FUNCTION equilo.match_replay(p_session bytea, p_number bigint)
RETURNS bytea
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = equilo, pg_temp
AS $$ SELECT rp.body FROM equilo.session s
      JOIN equilo.result r ON r.player_id = s.player_id
      JOIN equilo.replay rp ON rp.result_id = r.id
      WHERE s.token_hash = sha256(p_session) AND r.number = p_number $$;

-- The replay of the checked match that set a player's record, as the table
-- shows it to everybody.
CREATE FUNCTION equilo.record_replay(p_login text)
RETURNS bytea
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = equilo, pg_temp
AS $$ SELECT rp.body FROM equilo.player p
      JOIN equilo.result r ON r.player_id = p.id
      JOIN equilo.replay rp ON rp.result_id = r.id
      WHERE p.login = p_login AND r.check_state = 1 AND r.was_record AND r.outcome = 0
        AND r.match_score = p.score
      ORDER BY r.number DESC LIMIT 1 $$;

CREATE OR REPLACE FUNCTION equilo.grant_machines(p_role text, p_password_verifier text)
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
                   ' equilo.record_result(bytea, uuid, integer, integer, integer, boolean, bigint, text, bytea),'
                   ' equilo.championship_table(), equilo.recent_matches(bytea),'
                   ' equilo.match_replay(bytea, bigint), equilo.record_replay(text) TO %I', p_role);
END
$$;

REVOKE EXECUTE ON ALL FUNCTIONS IN SCHEMA equilo FROM PUBLIC;
)sql";

// Version 3: the club's identity, which every copy of its database shares
// (a standby, a restored dump), so that a machine knows the club whatever
// address reached it; and what a machine asks after a lost answer or a
// fail-over: which of its results the club holds, and whether each is safe
// from a fail-over (checked, or on every standby that could take over).
constexpr std::string_view kVersion3 = R"sql(
ALTER TABLE equilo.club ADD COLUMN id uuid NOT NULL DEFAULT gen_random_uuid();

DROP FUNCTION equilo.club_info();
CREATE FUNCTION equilo.club_info(OUT club_name text, OUT schema_version integer, OUT club_id uuid)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = equilo, pg_temp
AS $$ SELECT c.name, v.version, c.id FROM equilo.club c CROSS JOIN equilo.schema_version v $$;

-- True when everything this server has flushed is also flushed by every
-- standby that streams from it, and by every standby that keeps a physical
-- replication slot here while it is away. Without the right to read the
-- standbys' positions (a superuser or pg_read_all_stats owns the club) the
-- answer is false, and a result is safe only once it is checked.
CREATE FUNCTION equilo.standbys_caught_up()
RETURNS boolean
LANGUAGE plpgsql STABLE SET search_path = equilo, pg_temp
AS $$
DECLARE
    flushed pg_lsn;
BEGIN
    IF pg_is_in_recovery() THEN
        RETURN false;
    END IF;
    flushed := pg_current_wal_flush_lsn();
    RETURN NOT EXISTS (SELECT 1 FROM pg_stat_replication r
                       WHERE r.flush_lsn IS NULL OR r.flush_lsn < flushed)
       AND NOT EXISTS (SELECT 1 FROM pg_replication_slots s
                       WHERE s.slot_type = 'physical' AND (s.restart_lsn IS NULL OR s.restart_lsn < flushed));
END
$$;

-- The results of the given ids the club holds, each with its check state
-- and whether it is safe from a fail-over.
CREATE FUNCTION equilo.held_results(p_ids uuid[])
RETURNS TABLE (id uuid, check_state text, durable boolean)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = equilo, pg_temp
AS $$ SELECT r.id, equilo.check_state_name(r.check_state),
             r.check_state <> 0 OR equilo.standbys_caught_up()
      FROM equilo.result r WHERE r.id = ANY (p_ids) $$;

-- Which of the given session tokens this club issued: a result kept on a
-- machine under an address the club had before belongs to the club that
-- knows its session.
CREATE FUNCTION equilo.known_sessions(p_sessions bytea[])
RETURNS SETOF bytea
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = equilo, pg_temp
AS $$ SELECT DISTINCT t.token FROM unnest(p_sessions) AS t(token)
      JOIN equilo.session s ON s.token_hash = sha256(t.token) $$;

CREATE OR REPLACE FUNCTION equilo.grant_machines(p_role text, p_password_verifier text)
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
                   ' equilo.record_result(bytea, uuid, integer, integer, integer, boolean, bigint, text, bytea),'
                   ' equilo.championship_table(), equilo.recent_matches(bytea),'
                   ' equilo.match_replay(bytea, bigint), equilo.record_replay(text),'
                   ' equilo.held_results(uuid[]), equilo.known_sessions(bytea[]) TO %I', p_role);
END
$$;

REVOKE EXECUTE ON ALL FUNCTIONS IN SCHEMA equilo FROM PUBLIC;
)sql";

// Versions 4 to 8: sessions and logins, the machines' own roles, the club's
// towns, a club that holds its speed, a verifier that never waits (their own
// files).
const std::array<std::string_view, 8> kSteps = {kVersion1,     kVersion2,  kVersion3,  kAccountsStep,
                                                kMachinesStep, kTownsStep, kSpeedStep, kVerifierStep};
// The element at index i takes a club from version i to version i + 1, so the array's length is
// the newest version the build can make: eight steps, version 8. A new step goes at the end,
// together with a larger array size and a raised kClubSchemaVersion; if they disagree, the build
// stops here. The order is not checked but matters: the second step, for instance, drops the
// record_result that the first one creates. Existing clubs have already run the earlier steps, so
// a change to one of those reaches only clubs that have yet to run it.
static_assert(std::tuple_size_v<decltype(kSteps)> == kClubSchemaVersion, "one step per schema version");

} // namespace

// The steps still due for a club at version v start at index v: a club at version 3 begins with
// kAccountsStep at index 3, and an empty database with kVersion1 at index 0. The first three steps
// open no transaction of their own, and only the first writes schema_version, with the value 1.
// Whoever runs them has to supply the transaction and record the version reached. Each of the
// three holds many statements, which PostgreSQL accepts only in a simple query without parameters.
// The span refers to a static array and stays valid for the whole run.
std::span<const std::string_view> clubSchemaSteps() { return kSteps; }

// Gives the index of the step that brings in the machines' own roles, so that callers need not
// repeat its place as a number. In the present order it is 4, the step from version 4 to version
// 5: a club at version 4 or lower has yet to run it, and one at 5 or higher has it behind it.
// Because the place is looked up, it follows the array by itself if the list is ever rearranged.
std::size_t clubMachinesStep()
{
    // The steps are told apart by the address of their text, not by its content. Copying a
    // string_view into the array copies the pointer and not the characters, so the element made
    // from kMachinesStep still points where kMachinesStep does, and no long SQL text has to be
    // compared.
    for (std::size_t step = 0; step < kSteps.size(); ++step)
        if (kSteps[step].data() == kMachinesStep.data())
            return step;
    // This is reached only if the array no longer lists kMachinesStep. The value is one past the
    // last index, so it must not be used to pick a step.
    return kSteps.size();
}

} // namespace equilo
