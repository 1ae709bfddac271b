// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/club/ClubSchemaAccounts.h"

namespace equilo {

// Sessions end: after the club's session_days, when the player logs out,
// when the administrator ends them or bans the player. Logins are kept in
// NFKC and refused when they hold what a reader cannot see (controls,
// format and direction characters, spaces at either end) or when their
// confusable skeleton is another player's; the skeleton's table is filled
// by equilo-club from ICU after this step (fill_skeletons then gives the
// existing players theirs: of players that already look alike the first
// keeps it, and all of them keep their logins). A banned player keeps his
// results and leaves the table; a player whose password the administrator
// reset logs in once more with the password the administrator gave him and
// chooses his own.
const std::string_view kAccountsStep = R"sql(
ALTER TABLE equilo.club ADD COLUMN session_days integer NOT NULL DEFAULT 30
    CHECK (session_days BETWEEN 1 AND 3650);
ALTER TABLE equilo.player
    ADD COLUMN skeleton text,
    ADD COLUMN banned_at timestamptz,
    ADD COLUMN must_choose_password boolean NOT NULL DEFAULT false;
CREATE UNIQUE INDEX player_skeleton ON equilo.player (skeleton);

-- UTS #39's prototype of each code point that has one other than itself.
CREATE TABLE equilo.confusable (
    code_point integer PRIMARY KEY CHECK (code_point BETWEEN 0 AND 1114111),
    prototype text NOT NULL
);

-- NFD, each character by its prototype, NFD again.
CREATE FUNCTION equilo.skeleton(p_text text)
RETURNS text
LANGUAGE sql STABLE SET search_path = equilo, pg_temp
AS $$ SELECT normalize(coalesce(string_agg(coalesce(c.prototype, t.ch), '' ORDER BY t.n), ''), NFD)
      FROM regexp_split_to_table(normalize(p_text, NFD), '') WITH ORDINALITY AS t(ch, n)
      LEFT JOIN equilo.confusable c ON c.code_point = ascii(t.ch) $$;

-- Why a login cannot be registered as it is typed, or NULL. The size is
-- looked at before anything reads the text.
CREATE FUNCTION equilo.login_refusal(p_login text)
RETURNS text
LANGUAGE plpgsql STABLE SET search_path = equilo, pg_temp
AS $$
DECLARE
    normal text;
BEGIN
    IF p_login IS NULL OR octet_length(p_login) NOT BETWEEN 1 AND 256 THEN
        RETURN 'invalid';
    END IF;
    normal := normalize(p_login, NFKC);
    IF octet_length(normal) > 256 OR normal ~ '[\u0000-\u001f\u007f-\u009f\u2028\u2029]' THEN
        RETURN 'invalid';
    END IF;
    -- Format characters (zero-width, joiners, direction marks, overrides and
    -- isolates, the byte order mark, tags), fillers and selectors.
    IF normal ~ '[\u00ad\u034f\u061c\u115f\u1160\u17b4\u17b5\u180b-\u180f\u200b-\u200f\u202a-\u202e\u2060-\u206f\u3164\ufe00-\ufe0f\ufeff\uffa0\ufff0-\ufffb\U0001d173-\U0001d17a\U000e0000-\U000e0fff]' THEN
        RETURN 'invisible';
    END IF;
    IF normal ~ '^[ \u1680]' OR normal ~ '[ \u1680]$' THEN
        RETURN 'spaces';
    END IF;
    RETURN NULL;
END
$$;

-- The player of a live session: issued within the club's session_days, to
-- a player who is not banned.
CREATE FUNCTION equilo.live_session(p_session bytea)
RETURNS bigint
LANGUAGE sql STABLE SET search_path = equilo, pg_temp
AS $$ SELECT s.player_id FROM equilo.session s
      JOIN equilo.player p ON p.id = s.player_id
      CROSS JOIN equilo.club c
      WHERE octet_length(p_session) = 32 AND s.token_hash = sha256(p_session)
        AND s.created_at > now() - make_interval(days => c.session_days) AND p.banned_at IS NULL $$;

-- The stored form of a login a player types, looked up: NULL for one no
-- club keeps, before anything reads it whole (comparing a long text under
-- the database's collation copies it whole).
CREATE FUNCTION equilo.login_key(p_login text)
RETURNS text
LANGUAGE sql STABLE SET search_path = equilo, pg_temp
AS $$ SELECT CASE WHEN octet_length(p_login) BETWEEN 1 AND 256 THEN normalize(p_login, NFKC) END $$;

-- Gives the players without a skeleton theirs, where no other player has it.
CREATE FUNCTION equilo.fill_skeletons()
RETURNS integer
LANGUAGE sql VOLATILE SET search_path = equilo, pg_temp
AS $$ WITH made AS (SELECT p.id, equilo.skeleton(p.login) AS skeleton FROM equilo.player p
                    WHERE p.skeleton IS NULL),
           first AS (SELECT m.id, m.skeleton, row_number() OVER (PARTITION BY m.skeleton ORDER BY m.id) AS n
                     FROM made m),
           done AS (UPDATE equilo.player p SET skeleton = f.skeleton FROM first f
                    WHERE p.id = f.id AND f.n = 1
                      AND NOT EXISTS (SELECT 1 FROM equilo.player q WHERE q.skeleton = f.skeleton)
                    RETURNING 1)
      SELECT count(*)::integer FROM done $$;

-- What registering a login would answer, without registering it.
CREATE FUNCTION equilo.check_login(p_login text)
RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = equilo, pg_temp
AS $$
DECLARE
    refusal text := equilo.login_refusal(p_login);
BEGIN
    IF refusal IS NOT NULL THEN
        RETURN refusal;
    END IF;
    IF EXISTS (SELECT 1 FROM equilo.player p WHERE p.login = normalize(p_login, NFKC)) THEN
        RETURN 'taken';
    END IF;
    IF EXISTS (SELECT 1 FROM equilo.player p WHERE p.skeleton = equilo.skeleton(normalize(p_login, NFKC))) THEN
        RETURN 'lookalike';
    END IF;
    RETURN 'free';
END
$$;

CREATE OR REPLACE FUNCTION equilo.password_salt(p_login text)
RETURNS TABLE (salt bytea, ops_limit bigint, mem_limit bigint)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = equilo, pg_temp
AS $$ SELECT p.salt, p.ops_limit, p.mem_limit FROM equilo.player p WHERE p.login = equilo.login_key(p_login) $$;

CREATE OR REPLACE FUNCTION equilo.register_player(p_login text, p_salt bytea, p_ops bigint, p_mem bigint, p_key bytea)
RETURNS text
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = equilo, pg_temp
AS $$
DECLARE
    refusal text := equilo.login_refusal(p_login);
    normal text;
BEGIN
    IF refusal IS NOT NULL THEN
        RETURN refusal;
    END IF;
    IF octet_length(p_salt) IS DISTINCT FROM 16 OR octet_length(p_key) IS DISTINCT FROM 32
       OR p_ops IS NULL OR p_ops NOT BETWEEN 1 AND 8 OR p_mem IS NULL OR p_mem NOT BETWEEN 8192 AND 268435456 THEN
        RETURN 'invalid';
    END IF;
    normal := normalize(p_login, NFKC);
    INSERT INTO equilo.player (login, skeleton, salt, ops_limit, mem_limit, verifier)
    VALUES (normal, equilo.skeleton(normal), p_salt, p_ops, p_mem, sha256(p_key))
    ON CONFLICT DO NOTHING;
    IF FOUND THEN
        RETURN 'registered';
    END IF;
    IF EXISTS (SELECT 1 FROM equilo.player p WHERE p.login = normal) THEN
        RETURN 'taken';
    END IF;
    RETURN 'lookalike';
END
$$;

-- 'banned' and 'choose' (the administrator reset the password; the right
-- one leads to choose_password) open no session. Logging in also drops the
-- player's expired sessions.
CREATE OR REPLACE FUNCTION equilo.log_in(p_login text, p_key bytea)
RETURNS TABLE (status text, session bytea, score integer, caught integer, victories integer,
               defeats integer, tribunals integer)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = equilo, pg_temp
AS $$
DECLARE
    found_player equilo.player%ROWTYPE;
    token bytea;
BEGIN
    SELECT * INTO found_player FROM equilo.player p WHERE p.login = equilo.login_key(p_login);
    IF NOT FOUND THEN
        RETURN QUERY SELECT 'unknown'::text, NULL::bytea, 0, 0, 0, 0, 0;
        RETURN;
    END IF;
    IF octet_length(p_key) IS DISTINCT FROM 32 OR sha256(p_key) <> found_player.verifier THEN
        RETURN QUERY SELECT 'wrong'::text, NULL::bytea, 0, 0, 0, 0, 0;
        RETURN;
    END IF;
    IF found_player.banned_at IS NOT NULL THEN
        RETURN QUERY SELECT 'banned'::text, NULL::bytea, 0, 0, 0, 0, 0;
        RETURN;
    END IF;
    IF found_player.must_choose_password THEN
        RETURN QUERY SELECT 'choose'::text, NULL::bytea, 0, 0, 0, 0, 0;
        RETURN;
    END IF;
    DELETE FROM equilo.session s USING equilo.club c
    WHERE s.player_id = found_player.id AND s.created_at <= now() - make_interval(days => c.session_days);
    token := uuid_send(gen_random_uuid()) || uuid_send(gen_random_uuid());
    INSERT INTO equilo.session (token_hash, player_id) VALUES (sha256(token), found_player.id);
    RETURN QUERY SELECT 'ok'::text, token, found_player.score, found_player.caught, found_player.victories,
                        found_player.defeats, found_player.tribunals;
END
$$;

-- The player whose password was reset proves the password the
-- administrator gave him (p_key) and sets his own (salt, cost, key).
CREATE FUNCTION equilo.choose_password(p_login text, p_key bytea, p_salt bytea, p_ops bigint, p_mem bigint,
                                       p_new_key bytea)
RETURNS text
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = equilo, pg_temp
AS $$
DECLARE
    found_player equilo.player%ROWTYPE;
BEGIN
    SELECT * INTO found_player FROM equilo.player p WHERE p.login = equilo.login_key(p_login) FOR UPDATE;
    IF NOT FOUND THEN
        RETURN 'unknown';
    END IF;
    IF octet_length(p_key) IS DISTINCT FROM 32 OR sha256(p_key) <> found_player.verifier THEN
        RETURN 'wrong';
    END IF;
    IF NOT found_player.must_choose_password OR found_player.banned_at IS NOT NULL THEN
        RETURN 'invalid';
    END IF;
    IF octet_length(p_salt) IS DISTINCT FROM 16 OR octet_length(p_new_key) IS DISTINCT FROM 32
       OR p_ops IS NULL OR p_ops NOT BETWEEN 1 AND 8 OR p_mem IS NULL OR p_mem NOT BETWEEN 8192 AND 268435456 THEN
        RETURN 'invalid';
    END IF;
    UPDATE equilo.player p SET salt = p_salt, ops_limit = p_ops, mem_limit = p_mem, verifier = sha256(p_new_key),
        must_choose_password = false
    WHERE p.id = found_player.id;
    RETURN 'chosen';
END
$$;

-- Ends the session the player logs out of; true when there was one.
CREATE FUNCTION equilo.log_out(p_session bytea)
RETURNS boolean
LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = equilo, pg_temp
AS $$ WITH gone AS (DELETE FROM equilo.session s
                    WHERE octet_length(p_session) = 32 AND s.token_hash = sha256(p_session) RETURNING 1)
      SELECT count(*) > 0 FROM gone $$;

CREATE OR REPLACE FUNCTION equilo.recent_matches(p_session bytea)
RETURNS TABLE (number bigint, played_at text, outcome integer, left_early boolean, caught integer,
               score integer, ticks bigint, was_record boolean, check_state text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = equilo, pg_temp
AS $$ SELECT r.number,
             coalesce(r.played_at, to_char(r.recorded_at AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS"Z"')),
             r.outcome, r.left_early, r.caught, r.match_score, coalesce(r.ticks, 0),
             r.was_record AND r.check_state = 1, equilo.check_state_name(r.check_state)
      FROM equilo.result r
      JOIN equilo.replay rp ON rp.result_id = r.id
      WHERE r.player_id = equilo.live_session(p_session)
      ORDER BY r.number DESC LIMIT 100 $$;

CREATE OR REPLACE FUNCTION equilo.match_replay(p_session bytea, p_number bigint)
RETURNS bytea
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = equilo, pg_temp
AS $$ SELECT rp.body FROM equilo.result r
      JOIN equilo.replay rp ON rp.result_id = r.id
      WHERE r.player_id = equilo.live_session(p_session) AND r.number = p_number $$;

CREATE OR REPLACE FUNCTION equilo.record_replay(p_login text)
RETURNS bytea
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = equilo, pg_temp
AS $$ SELECT rp.body FROM equilo.player p
      JOIN equilo.result r ON r.player_id = p.id
      JOIN equilo.replay rp ON rp.result_id = r.id
      WHERE p.login = equilo.login_key(p_login) AND r.check_state = 1 AND r.was_record AND r.outcome = 0
        AND r.match_score = p.score
      ORDER BY r.number DESC LIMIT 1 $$;

-- A banned player's row leaves the table.
CREATE OR REPLACE FUNCTION equilo.championship_table()
RETURNS TABLE (login text, score integer, caught integer, victories integer, defeats integer,
               tribunals integer, record_waiting boolean)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = equilo, pg_temp
AS $$ SELECT p.login, p.score, p.caught, p.victories, p.defeats, p.tribunals,
             EXISTS (SELECT 1 FROM equilo.result r WHERE r.player_id = p.id AND r.check_state = 0
                     AND r.outcome = 0 AND r.match_score > p.score)
      FROM equilo.player p WHERE p.banned_at IS NULL ORDER BY p.id $$;

-- Administrator's functions.

-- Removes one result (its replay and its counted match with it) and
-- recomputes its player's totals (recompute_player, of the towns' step,
-- which knows what counted); the player's login, or NULL when no
-- result has that id.
CREATE FUNCTION equilo.remove_result(p_id uuid)
RETURNS text
LANGUAGE plpgsql VOLATILE SET search_path = equilo, pg_temp
AS $$
DECLARE
    owner_id bigint;
BEGIN
    DELETE FROM equilo.result r WHERE r.id = p_id RETURNING r.player_id INTO owner_id;
    IF NOT FOUND THEN
        RETURN NULL;
    END IF;
    PERFORM equilo.recompute_player(owner_id);
    RETURN (SELECT p.login FROM equilo.player p WHERE p.id = owner_id);
END
$$;

-- Renames a player under the same rules as registering; the new login's
-- refusal, 'unknown', or 'renamed'.
CREATE FUNCTION equilo.rename_player(p_login text, p_new_login text)
RETURNS text
LANGUAGE plpgsql VOLATILE SET search_path = equilo, pg_temp
AS $$
DECLARE
    refusal text := equilo.login_refusal(p_new_login);
    normal text;
    found_id bigint;
BEGIN
    IF refusal IS NOT NULL THEN
        RETURN refusal;
    END IF;
    SELECT p.id INTO found_id FROM equilo.player p WHERE p.login = equilo.login_key(p_login) FOR UPDATE;
    IF NOT FOUND THEN
        RETURN 'unknown';
    END IF;
    normal := normalize(p_new_login, NFKC);
    IF EXISTS (SELECT 1 FROM equilo.player p WHERE p.login = normal AND p.id <> found_id) THEN
        RETURN 'taken';
    END IF;
    IF EXISTS (SELECT 1 FROM equilo.player p WHERE p.skeleton = equilo.skeleton(normal) AND p.id <> found_id) THEN
        RETURN 'lookalike';
    END IF;
    UPDATE equilo.player p SET login = normal, skeleton = equilo.skeleton(normal) WHERE p.id = found_id;
    RETURN 'renamed';
END
$$;

-- Bans (true) or lets back (false) a player; a ban ends his sessions.
CREATE FUNCTION equilo.set_banned(p_login text, p_banned boolean)
RETURNS boolean
LANGUAGE plpgsql VOLATILE SET search_path = equilo, pg_temp
AS $$
DECLARE
    found_id bigint;
BEGIN
    UPDATE equilo.player p SET banned_at = CASE WHEN p_banned THEN coalesce(p.banned_at, now()) END
    WHERE p.login = equilo.login_key(p_login) RETURNING p.id INTO found_id;
    IF NOT FOUND THEN
        RETURN false;
    END IF;
    IF p_banned THEN
        DELETE FROM equilo.session s WHERE s.player_id = found_id;
    END IF;
    RETURN true;
END
$$;

-- Gives a player the password the administrator hands him (its salt, cost
-- and key), to be replaced by his own at his next login; ends his sessions.
CREATE FUNCTION equilo.reset_password(p_login text, p_salt bytea, p_ops bigint, p_mem bigint, p_key bytea)
RETURNS boolean
LANGUAGE plpgsql VOLATILE SET search_path = equilo, pg_temp
AS $$
DECLARE
    found_id bigint;
BEGIN
    UPDATE equilo.player p SET salt = p_salt, ops_limit = p_ops, mem_limit = p_mem, verifier = sha256(p_key),
        must_choose_password = true
    WHERE p.login = equilo.login_key(p_login) RETURNING p.id INTO found_id;
    IF NOT FOUND THEN
        RETURN false;
    END IF;
    DELETE FROM equilo.session s WHERE s.player_id = found_id;
    RETURN true;
END
$$;

-- Drops the sessions that have expired; how many.
CREATE FUNCTION equilo.prune_sessions()
RETURNS integer
LANGUAGE sql VOLATILE SET search_path = equilo, pg_temp
AS $$ WITH gone AS (DELETE FROM equilo.session s USING equilo.club c
                    WHERE s.created_at <= now() - make_interval(days => c.session_days) RETURNING 1)
      SELECT count(*)::integer FROM gone $$;

REVOKE EXECUTE ON ALL FUNCTIONS IN SCHEMA equilo FROM PUBLIC;
)sql";

} // namespace equilo
