// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The club's schema step that keeps a full club as quick as an empty one:
// the pruning of replays costs what the player's kept replays cost, not his
// whole history; the indexes a player's removal and the table's page use;
// and the table served a page at a time.

#include <string_view>

namespace equilo {

constexpr std::string_view kSpeedStep = R"sql(
-- A replay knows its player and its result's number, so that the pruning
-- looks only at the replays still kept. A trigger fills them in, so that
-- every function that keeps a replay stays as it is.
ALTER TABLE equilo.replay ADD COLUMN player_id bigint, ADD COLUMN number bigint;
UPDATE equilo.replay rp SET player_id = r.player_id, number = r.number
FROM equilo.result r WHERE r.id = rp.result_id;
ALTER TABLE equilo.replay ALTER COLUMN player_id SET NOT NULL, ALTER COLUMN number SET NOT NULL;
CREATE INDEX replay_player_number ON equilo.replay (player_id, number);

CREATE FUNCTION equilo.replay_owner()
RETURNS trigger
LANGUAGE plpgsql SET search_path = equilo, pg_temp
AS $$
BEGIN
    SELECT r.player_id, r.number INTO NEW.player_id, NEW.number FROM equilo.result r WHERE r.id = NEW.result_id;
    RETURN NEW;
END
$$;
CREATE TRIGGER replay_owner BEFORE INSERT ON equilo.replay
FOR EACH ROW EXECUTE FUNCTION equilo.replay_owner();

-- What deleting a player or a result cascades through, and the table's order.
CREATE INDEX counted_match_result ON equilo.counted_match (result_id);
CREATE INDEX session_player ON equilo.session (player_id);
CREATE INDEX player_score ON equilo.player (score DESC, id);

-- The same rule as before (beyond the player's last 100 matches, except a
-- checked record's and a waiting result's), read from the replays the
-- player still has below his last 100: the records and the waiting ones.
-- A replay another call is pruning is left to it.
CREATE OR REPLACE FUNCTION equilo.prune_replays(p_player bigint)
RETURNS void
LANGUAGE sql VOLATILE SET search_path = equilo, pg_temp
AS $$ DELETE FROM equilo.replay rp WHERE rp.result_id IN (
          SELECT k.result_id FROM equilo.replay k JOIN equilo.result r ON r.id = k.result_id
          WHERE k.player_id = p_player
            AND k.number < (SELECT r2.number FROM equilo.result r2 WHERE r2.player_id = p_player
                            ORDER BY r2.number DESC OFFSET 99 LIMIT 1)
            AND r.check_state <> 0 AND NOT (r.check_state = 1 AND r.was_record)
          FOR UPDATE OF k SKIP LOCKED) $$;

-- As before, without locking the player's row: the result's id keeps a
-- resend once (a second insert of it waits for the first and finds it),
-- and the pruning needs no order among one player's results.
CREATE OR REPLACE FUNCTION equilo.record_result(p_session bytea, p_id uuid, p_outcome integer, p_caught integer,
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

-- The table's order (the clients' own, an exchange sort on registration
-- order) of the players of one score g, its first p_count: it depends only
-- on where, in registration order, the players of a higher score stand
-- among them (p_above: all of those, in registration order). Those before
-- the first player of g change nothing. From there on, take the players of
-- g or higher in registration order as M; the order is S[P:], P the number
-- of higher players in M, where S[k] is M[k] for a player of g and S[r]
-- for the r-th higher one (from 0).
CREATE FUNCTION equilo.score_group_head(p_score integer, p_above bigint[], p_count integer)
RETURNS bigint[]
LANGUAGE plpgsql STABLE SET search_path = equilo, pg_temp
AS $$
DECLARE
    first_id bigint;
    higher bigint[];
    same bigint[];
    seen bigint[] := '{}';
    above_count integer;
    same_count integer;
    next_higher integer := 1;
    next_same integer := 1;
    k integer := 0;
BEGIN
    first_id := (SELECT min(p.id) FROM equilo.player p WHERE p.score = p_score);
    higher := ARRAY(SELECT a FROM unnest(p_above) a WHERE a > first_id ORDER BY a);
    above_count := cardinality(higher);
    same := ARRAY(SELECT p.id FROM equilo.player p WHERE p.score = p_score ORDER BY p.id
                  LIMIT above_count + p_count);
    same_count := cardinality(same);
    IF above_count = 0 OR same_count = 1 THEN
        RETURN same[1:p_count];
    END IF;
    WHILE k < above_count + p_count AND (next_higher <= above_count OR next_same <= same_count) LOOP
        IF next_higher <= above_count AND (next_same > same_count OR higher[next_higher] < same[next_same]) THEN
            seen[k] := seen[next_higher - 1];
            next_higher := next_higher + 1;
        ELSE
            seen[k] := same[next_same];
            next_same := next_same + 1;
        END IF;
        k := k + 1;
    END LOOP;
    RETURN seen[above_count:above_count + p_count - 1];
END
$$;

-- A player's place in the table's order (from 1), by the same rule: he
-- stands at his index in M, moves to the index of the r-th higher player
-- while his index r is below P, and his place among his score's players is
-- where he ends, less P.
CREATE FUNCTION equilo.table_place(p_player bigint)
RETURNS bigint
LANGUAGE plpgsql STABLE SET search_path = equilo, pg_temp
AS $$
DECLARE
    own_score integer;
    first_id bigint;
    higher_at bigint[];
    at bigint;
    above bigint;
    same_count bigint;
BEGIN
    SELECT p.score INTO own_score FROM equilo.player p WHERE p.id = p_player;
    IF NOT FOUND THEN
        RETURN NULL;
    END IF;
    above := (SELECT count(*) FROM equilo.player p WHERE p.score > own_score);
    same_count := (SELECT count(*) FROM (SELECT 1 FROM equilo.player p WHERE p.score = own_score LIMIT 2) two);
    IF same_count = 1 THEN
        RETURN above + 1;
    END IF;
    first_id := (SELECT min(p.id) FROM equilo.player p WHERE p.score = own_score);
    SELECT array_agg(m.i ORDER BY m.i) FILTER (WHERE m.higher), max(m.i) FILTER (WHERE m.id = p_player)
    INTO higher_at, at
    FROM (SELECT p.id, p.score > own_score AS higher, row_number() OVER (ORDER BY p.id) - 1 AS i
          FROM equilo.player p WHERE p.score >= own_score AND p.id >= first_id) m;
    WHILE at < coalesce(cardinality(higher_at), 0) LOOP
        at := higher_at[at + 1];
    END LOOP;
    RETURN above + at - coalesce(cardinality(higher_at), 0) + 1;
END
$$;

-- The first p_limit rows of the table in its order, each with its place,
-- and the session's player's own row and place (own) when it is not among
-- them; without a known session, the rows alone. Checked figures only, as
-- championship_table gives them.
CREATE FUNCTION equilo.championship_page(p_session bytea, p_limit integer)
RETURNS TABLE (place bigint, login text, score integer, caught integer, victories integer, defeats integer,
               tribunals integer, record_waiting boolean, own boolean)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = equilo, pg_temp
AS $$
DECLARE
    me bigint;
    placed bigint[] := '{}';
    above bigint[] := '{}';
    group_score integer;
    own_place bigint;
BEGIN
    IF p_limit IS NULL OR p_limit NOT BETWEEN 1 AND 1000 THEN
        RAISE EXCEPTION 'a page holds 1 to 1000 rows' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF p_session IS NOT NULL THEN
        me := (SELECT s.player_id FROM equilo.session s WHERE s.token_hash = sha256(p_session));
    END IF;
    group_score := (SELECT max(p.score) FROM equilo.player p);
    WHILE group_score IS NOT NULL AND cardinality(placed) < p_limit LOOP
        placed := placed || equilo.score_group_head(group_score, above, p_limit - cardinality(placed));
        above := ARRAY(SELECT a FROM unnest(placed) a ORDER BY a);
        group_score := (SELECT max(p.score) FROM equilo.player p WHERE p.score < group_score);
    END LOOP;
    IF me IS NOT NULL AND NOT me = ANY (placed) THEN
        own_place := equilo.table_place(me);
    END IF;
    RETURN QUERY
    SELECT coalesce(t.ord, own_place), p.login, p.score, p.caught, p.victories, p.defeats, p.tribunals,
           EXISTS (SELECT 1 FROM equilo.result r WHERE r.player_id = p.id AND r.check_state = 0
                   AND r.outcome = 0 AND r.match_score > p.score),
           p.id IS NOT DISTINCT FROM me
    FROM (SELECT u.id, u.ord FROM unnest(placed) WITH ORDINALITY AS u(id, ord)
          UNION ALL SELECT me, NULL WHERE own_place IS NOT NULL) t
    JOIN equilo.player p ON p.id = t.id
    ORDER BY coalesce(t.ord, own_place);
END
$$;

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
                   ' equilo.held_results(uuid[]), equilo.known_sessions(bytea[]),'
                   ' equilo.championship_page(bytea, integer) TO %I', p_role);
END
$$;

REVOKE EXECUTE ON ALL FUNCTIONS IN SCHEMA equilo FROM PUBLIC;
)sql";

} // namespace equilo
